// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "desktop/mci_command.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kelpen {

namespace {

// ASCII only: a file name's other bytes stay as they are, whatever the locale.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool SameWord(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Outside quotes a word runs to the next blank, so a quote in its middle is an ordinary character.
// An empty pair of quotes still gives a word, an empty one.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && IsBlank(command[i])) ++i;
    // Without this, blanks at the end of the command would add an empty word and upset the word
    // counts checked in ParseMciCommand.
    if (i >= command.size()) break;
    std::string word;
    if (command[i] == '"') {
      const std::size_t end = command.find('"', i + 1);
      // A quote that is never closed takes the rest of the command as its word.
      word = command.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? command.size() : end + 1;
    } else {
      while (i < command.size() && !IsBlank(command[i])) word += command[i++];
    }
    words.push_back(word);
  }
  return words;
}

// A whole number of decimal digits alone, from 0 to kMciFullVolume.
bool ReadVolume(std::string_view word, int& volume) {
  if (word.empty()) return false;
  int value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the value never gets past 10009 (1000 * 10 + 9) and cannot
    // overflow, however long the word is.
    if (value > kMciFullVolume) return false;
  }
  volume = value;
  return true;
}

}  // namespace

// The verb is set only once a command's words have been accepted. A refusal returns a fresh
// MciCommand, so no half-read name or flag gets out with NotUnderstood.
MciCommand ParseMciCommand(const std::string& command) {
  const std::vector<std::string> words = Words(command);
  MciCommand c;
  if (words.size() < 2) return c;
  const std::string verb = Upper(words[0]);
  c.name = words[1];
  if (verb == "OPEN") {
    c.verb = MciVerb::Open;
    c.alias = words[1];
    // An ALIAS with no word after it is ignored, and so are unknown words; of several aliases the
    // last one counts.
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
      if (SameWord(words[i], "ALIAS")) c.alias = words[i + 1];
    }
    // Done after the alias was copied, so a default alias keeps its backslashes: OPEN A\B.MID
    // gives the name A/B.MID and the alias A\B.MID, which a later PLAY A\B.MID matches, as only
    // OPEN converts them.
    std::replace(c.name.begin(), c.name.end(), '\\', '/');
  } else if (verb == "PLAY") {
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string flag = Upper(words[i]);
      if (flag == "REPEAT") {
        c.repeat = true;
      } else if (flag == "FROM" && i + 1 < words.size() && words[i + 1] == "0") {
        ++i;  // the start is the only position the players know
      } else if (flag != "NOTIFY") {
        return MciCommand{};
      }
    }
    c.verb = MciVerb::Play;
  } else if (verb == "PAUSE") {
    c.verb = MciVerb::Pause;
  } else if (verb == "RESUME") {
    c.verb = MciVerb::Resume;
  } else if (verb == "CLOSE") {
    c.verb = MciVerb::Close;
  } else if (verb == "SETAUDIO") {
    if (words.size() != 5 || !SameWord(words[2], "VOLUME") || !SameWord(words[3], "TO") ||
        !ReadVolume(words[4], c.volume)) {
      return MciCommand{};
    }
    c.verb = MciVerb::SetAudio;
  } else {
    return MciCommand{};
  }
  return c;
}

bool MciCommand::IsFor(std::string_view openAlias) const {
  // ALL is special to CLOSE alone; with another verb it matches only a sound whose alias is ALL.
  return SameWord(name, openAlias) || (verb == MciVerb::Close && SameWord(name, "ALL"));
}

}  // namespace kelpen
