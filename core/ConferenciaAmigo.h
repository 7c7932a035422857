// The member record checked against the "0801" layout before a request is built: a value that
// does not fit its fixed-width field would shift or cut what the back office stores.
#pragma once
#include "core/Amigo.h"

#include <QString>

// Empty when every field fits; otherwise the message naming the first field that does not.
// The address's city and district come from the postal-code service and are cut to their
// widths as the layout says; everything the member types must fit as it is.
QString ConferirRegistroAmigo(const TAmigo &amigo);
