// The status line: the player's state as the engine gives it.

// Shows `state` (Engine.state()) in `element`, or nothing when no game is being played.
export const showStatus = (element, state) => {
  element.textContent = state ? `Health ${state.health} · Key level ${state.keyLevel} · ` +
    `Weapon ${state.weapon} · Medpacs ${state.medpacs}` : '';
};
