// Starting this program again, as a new process with the same arguments: after an update, or
// once the settings the member chose are in place.
#pragma once
#include <QString>

// Starts `programa` detached; the new run waits for this one to let go of the one-client lock.
bool IniciarDeNovo(const QString &programa);
