// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// The touch controls: a direction pad, Enter and Escape, shown on a touch
// screen: from the first picture where the browser says its pointer is coarse
// (index.html decides it before anything is drawn), else from the first touch. A finger on a control holds its key, as long
// as it stays on it: sliding onto another control holds that one instead, and
// sliding off lets go. Fingers count one by one, so two thumbs on Down and
// Right hold both keys. The keys go into the game as the keyboard's own
// (platform/web/page_keys.h), through SDL's event queue.
'use strict';

(function () {
  // The numbers of platform/web/page_keys.h.
  var kKeys = { left: 0, up: 1, right: 2, down: 3, enter: 4, escape: 5 };
  var fingersOn = [0, 0, 0, 0, 0, 0];  // by key: the fingers holding it
  var fingers = new Map();  // a finger (its pointerId): the control under it, or null

  // A touch screen: the controls show, and stay for the rest of the visit.
  function useTouch() { document.documentElement.classList.add('touch'); }
  window.addEventListener('touchstart', useTouch, { capture: true, passive: true });
  window.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'touch') useTouch();
  }, true);

  function keyOf(control) { return kKeys[control.dataset.key]; }

  function send(key, pressed) {
    if (Module.kelpenRunning()) Module._kelpen_page_key(key, pressed ? 1 : 0);
  }

  function press(control) {
    var key = keyOf(control);
    if (fingersOn[key]++ === 0) {
      control.classList.add('pressed');
      send(key, true);
    }
  }

  function release(control) {
    var key = keyOf(control);
    if (--fingersOn[key] === 0) {
      control.classList.remove('pressed');
      send(key, false);
    }
  }

  // The finger now lies on this control (null: on none).
  function moveFinger(id, control) {
    var was = fingers.get(id) || null;
    if (was === control) return;
    fingers.set(id, control);
    if (was) release(was);
    if (control) press(control);
  }

  function liftFinger(id) {
    if (!fingers.has(id)) return;
    moveFinger(id, null);
    fingers.delete(id);
  }

  function controlAt(x, y) {
    var under = document.elementFromPoint(x, y);
    return under && under.closest ? under.closest('.controls .key') : null;
  }

  document.querySelectorAll('.controls').forEach(function (controls) {
    controls.addEventListener('pointerdown', function (e) {
      var control = e.target.closest('.key');
      if (!control) return;
      // Neither focus nor the mouse events a browser makes up for a touch.
      e.preventDefault();
      moveFinger(e.pointerId, control);
    });
    // A long press is a held key, not a menu.
    controls.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  });

  // A finger that began on a control is followed wherever it goes: the
  // browser sends its moves to that control (it holds the pointer), and where
  // it is now is what lies under it.
  window.addEventListener('pointermove', function (e) {
    if (fingers.has(e.pointerId)) moveFinger(e.pointerId, controlAt(e.clientX, e.clientY));
  });
  window.addEventListener('pointerup', function (e) { liftFinger(e.pointerId); });
  window.addEventListener('pointercancel', function (e) { liftFinger(e.pointerId); });

  // A page in the background hears of no finger lifted: all keys go.
  function liftAll() { Array.from(fingers.keys()).forEach(liftFinger); }
  window.addEventListener('blur', liftAll);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) liftAll();
  });
})();
