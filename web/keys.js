// The player's keys on the page itself, as sortlab-trace's player takes them: they work as soon
// as the page opens, without a click, and those typed before the page is ready are kept and
// acted on in order, as a terminal keeps what is typed ahead. A field, the terminal and a focused
// button keep their own keys. Each key becomes a command for the page:
//   Enter, space, Right  'on'       Left, b   'back'      Home  'start'    End, e  'end'
//   a                    'play'     + or =    'faster'    -     'slower'   q       'stop'
//   m                    'write'    p         'mark'      g N Enter  ['go', N]
// and while a number is typed after g, ['typing', digits] (['typing', null] once it ends).

const COMMANDS = {
  'Enter': 'on', ' ': 'on', 'ArrowRight': 'on', 'ArrowLeft': 'back', 'b': 'back',
  'Home': 'start', 'End': 'end', 'e': 'end', 'a': 'play', '+': 'faster', '=': 'faster',
  '-': 'slower', 'q': 'stop', 'm': 'write', 'p': 'mark',
};

export class PageKeys {
  constructor(target = document) {
    this.act = null;    // the page's hand for the commands, once it is ready
    this.kept = [];     // the commands typed before it was
    this.typing = null; // the digits after g, or null
    target.addEventListener('keydown', (event) => this.key(event));
  }

  // From now on the commands go to ACT, the kept ones first.
  ready(act) {
    this.act = act;
    for (const command of this.kept.splice(0)) act(command);
  }

  // The page is busy again (a new trace on its way): the commands are kept meanwhile.
  busy() {
    this.act = null;
  }

  give(command) {
    if (this.act !== null) this.act(command); else this.kept.push(command);
  }

  key(event) {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
    const target = event.target;
    if (target?.closest?.('input, select, textarea, [contenteditable], .screen')) return;
    const key = event.key;
    if (this.typing !== null) {
      if (/^[0-9]$/.test(key)) {
        this.typing += key;
      } else if (key === 'Backspace') {
        this.typing = this.typing.slice(0, -1);
      } else if (key === 'Enter' || key === 'Escape' || key.length === 1) {
        const typed = this.typing;
        this.typing = null;
        if (key === 'Enter' && typed !== '') this.give(['go', Number(typed)]);
      } else {
        return;
      }
      event.preventDefault();
      this.give(['typing', this.typing]);
      return;
    }
    // A button, a link or a summary keeps the keys that press it.
    if ((key === 'Enter' || key === ' ') && target?.closest?.('button, summary, a')) return;
    if (key === 'g') {
      this.typing = '';
      event.preventDefault();
      this.give(['typing', '']);
      return;
    }
    const command = COMMANDS[key];
    if (command === undefined) return;
    event.preventDefault();
    this.give(command);
  }
}
