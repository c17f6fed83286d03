// The findings panel: storycheck's summary of the story being written and its findings (each a
// button that goes to its place); and where each finding stands in the file,
// for the editor's marks. The findings that need no search are shown at once, the search's when
// it has come.

import { valueOf } from './ship.js';

// The summary line: the refusal of a file the game refuses, else the search's summary once it
// has come, else that the search goes on, with the game states it holds (`progress`) if told,
// of the most it looks at (quick.stateLimit).
export const summaryText = (quick, searched, progress) => {
  if (quick.refused) return 'The game refuses this file: ' + quick.lines.split('\n')[0];
  if (searched) return searched.summary;
  return progress === undefined ? 'Searching every game of the story…' :
    `Searching every game of the story: ${progress.toLocaleString('en')} game states so far, ` +
    `of at most ${quick.stateLimit.toLocaleString('en')}…`;
};

// The editor's marks of `findings` in the file of `story` (the engine's studioValues): for each,
// {from, to, severity, message}, from and to being the document's positions of the value the
// finding names where it has one that is not empty, else of the finding's whole line. `toPos`
// gives the document's position of a byte offset of the file; `line(number)` the document's line
// `number` (from 1) as {from, to}.
export const findingMarks = (story, findings, toPos, line) => findings.map((finding) => {
  const at = finding.x >= 0 && finding.field >= 0 ?
    valueOf(story, finding.x, finding.y, finding.field) : -1;
  let [from, to] = at >= 0 ? [toPos(story.values[at].start), toPos(story.values[at].end)] : [0, 0];
  if (at < 0 || from === to) ({ from, to } = line(finding.line));
  // The editor marks advice as information: it knows no notes.
  const severity = finding.severity === 'note' ? 'info' : finding.severity;
  return { from, to, severity, message: finding.message };
});

// Puts `text` in `element` unless it is there: the same text set again would be laid out again.
const setText = (element, text) => {
  if (element.textContent !== text) element.textContent = text;
};

export class FindingsPanel {
  // `view`: {summary, list} elements; `goTo(finding)` is called when a finding is chosen.
  constructor(view, goTo) {
    this.view = view;
    this.goTo = goTo;
  }

  // Draws the findings so far: `quick`, the engine's studioCheck without the search, `searched`,
  // the search's or null while it goes on. Returns the findings drawn.
  // Findings the same as those shown are left as they are.
  show(quick, searched) {
    const { summary, list } = this.view;
    const findings = (searched || quick).findings;
    setText(summary, summaryText(quick, searched));
    summary.dataset.searched = String(Boolean(searched));
    // For the web benchmark: when the findings of a change stood on the page, then the search's.
    performance.mark(searched ? 'studio-searched' : 'studio-findings');
    const shown = JSON.stringify(findings);
    if (shown === this.shown) return findings;
    this.shown = shown;
    list.replaceChildren(...findings.map((finding) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = finding.severity;
      const kind = finding.severity === 'note' ? 'note: ' : '';
      button.textContent = `Line ${finding.line}: ${kind}${finding.message}`;
      button.addEventListener('click', () => this.goTo(finding));
      const item = document.createElement('li');
      item.append(button);
      return item;
    }));
    return findings;
  }

  // Says in the summary how far the search of `quick`'s story has come: `states` game states so
  // far. The findings stay as they are.
  showProgress(quick, states) {
    setText(this.view.summary, summaryText(quick, null, states));
  }
}
