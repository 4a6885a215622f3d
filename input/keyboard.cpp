// Keys reach the game by two roads: key-down events (menus, and the hidden
// sequences during a match) and, during a match, held keys sampled every tick so
// that a held arrow moves the hook continuously.
#include "app/form1.h"

void TForm1::FormKeyDown(std::uint16_t key) {
  if (G.GameScreen != gsPlaying) {
    TAngler& p = G.Anglers[0];
    switch (key) {
      case vk::Up: p.Up = true; break;
      case vk::Down: p.Down = true; break;
      case vk::Left: p.Left = true; break;
      case vk::Right: p.Right = true; break;
      case vk::Return: G.ConfirmPressed = true; break;
      default: break;
    }
    return;
  }
  if (G.Match == msRunning) MatchCheatKey(key);
}

void TForm1::SampleKeys() {
  TAngler& p = G.Anglers[0];
  if (desktop.KeyDown(vk::Up)) p.Up = true;
  if (desktop.KeyDown(vk::Down)) p.Down = true;
  if (desktop.KeyDown(vk::Left)) p.Left = true;
  if (desktop.KeyDown(vk::Right)) p.Right = true;
  if (desktop.KeyDown(vk::Return)) G.ConfirmPressed = true;
}
