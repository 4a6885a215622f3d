// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "sound/music_player.h"

namespace kelpen {

// Parses each command string once and sorts it: OPEN and SETAUDIO are carried out before the check
// for an open sound under that alias, which the other verbs must pass.
void MusicPlayer::SendString(const std::string& text) {
  BeforeCommand();
  const MciCommand command = ParseMciCommand(text);
  if (command.verb == MciVerb::Open) {
    Open(command.name, command.alias);
    return;
  }
  if (command.verb == MciVerb::SetAudio) {
    // Stored first, since VolumeChanged gets no value.
    volume_ = command.volume;
    VolumeChanged();
    return;
  }
  if (!IsOpen() || !command.IsFor(OpenAlias())) return;
  switch (command.verb) {
    case MciVerb::Play: Play(command.repeat); break;
    case MciVerb::Pause:
    case MciVerb::Resume: SetPaused(command.verb == MciVerb::Pause); break;
    case MciVerb::Close: Close(); break;
    default: break;
  }
}

}  // namespace kelpen
