// The status line: the player's state as the engine gives it.

// Shows `state` (Engine.state()) in `element`, or nothing when no game is being played.
export const showStatus = (element, state) => {
  element.textContent = state ? `Health ${state.health} · Key level ${state.keyLevel} · ` +
    `Weapon ${state.weapon} · Medpacs ${state.medpacs}` : '';
};

// The status line read to a screen reader on request, not after every command: `button`, or the
// key Alt+S anywhere on the page, says the status line's text through `spoken`, a live region.
export const readStatusOnRequest = (button, statusElement, spoken) => {
  const say = () => {
    spoken.textContent = '';
    // Emptied first and filled a moment later, so the same text is read again on each request.
    setTimeout(() => {
      spoken.textContent = statusElement.textContent || 'No game is being played.';
    }, 50);
  };
  button.addEventListener('click', say);
  document.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyS') {
      event.preventDefault();
      say();
    }
  });
};
