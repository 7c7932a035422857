// The machine identifier: the hardware address of the first real network adapter.
#pragma once
#include <QString>

// Six upper-case hexadecimal pairs joined by "-" (17 characters), or empty when no real adapter
// (not loopback, not all zeros) gives the same address on two readings.
QString EnderecoMAC();
