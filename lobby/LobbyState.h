#pragma once
// The lobby family's process-wide values (the host's kept answers, the app list, the server address),
// put back as a fresh process has them.
namespace LobbyState {

void reset();

} // namespace LobbyState
