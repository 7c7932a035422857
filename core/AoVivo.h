// Is the live broadcast on the air? One GET of the stream's playlist.
#pragma once
#include <atomic>

// True only when the playlist answers 200. Any failure (no connection, time-out, untrusted
// certificate, `cancelar` set by the owner) is false. Within the settings' time limit.
bool TransmissaoDisponivel(const std::atomic<bool> *cancelar = nullptr);
