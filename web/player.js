// The pages' player: a position from 0 to a last step that moves by hand or plays on by itself
// at a pace, from one step a second to the whole run in about five seconds, and is drawn once an
// animation frame however many steps pass in it. Its time is injected, the clock and the frames
// (a test gives its own, self.sortlabTime, and moves it by hand); whoever shows the steps, says
// them or plays them as sound hooks in with on(), and hears each frame's change once.

// The page's time: its clock in milliseconds and its animation frames, or a test's.
export function pageTime() {
  return self.sortlabTime ?? {
    now: () => performance.now(),
    frame: (callback) => requestAnimationFrame(callback),
  };
}

// The speeds the control offers, from its first notch, a step a second, to its last, the whole
// run in about five seconds; the notches between them grow by the same ratio.
export const NOTCHES = 40;
export const WHOLE_RUN_SECONDS = 5;

export class Player {
  // TIME as pageTime() gives it; TOTAL the last step.
  constructor({total = 0, step = 0, time = pageTime(), notch = 24} = {}) {
    this.time = time;
    this.total = total;
    this.step = Math.max(0, Math.min(step, total));
    this.playing = false;
    this.notch = notch;
    this.listeners = [];
    this.asked = false;   // a frame is asked for
    this.why = null;      // what changed since the last frame: 'hand', 'play', 'pause' or 'end'
    this.since = 0;       // the clock when the steps played were last counted
    this.owed = 0;        // the part of a step that the pace owes from before
    this.frames = 0;      // frames drawn while playing, for the benchmark
  }

  // LISTENER(player, why) is called once a frame after any change; why is 'hand' (a step by
  // hand), 'play' (steps played on), 'follow' (a step that another player has reached, shown
  // and said at the pace of playing, but not asked of it again), 'pause' (stopped by hand),
  // 'end' (the last step reached by playing), 'speed', 'redraw' (the same step drawn again, as
  // for a new size) or 'start' (a new run of steps).
  on(listener) {
    this.listeners.push(listener);
    return this;
  }

  // Steps a second at NOTCH: from 1 to the whole run in WHOLE_RUN_SECONDS.
  rateAt(notch = this.notch) {
    const fastest = Math.max(1, this.total / WHOLE_RUN_SECONDS);
    return fastest ** (Math.max(0, Math.min(notch, NOTCHES - 1)) / (NOTCHES - 1));
  }

  rate() {
    return this.rateAt(this.notch);
  }

  // A new run of steps from 0 to TOTAL, at STEP, paused.
  reset(total, step = 0) {
    this.total = total;
    this.playing = false;
    this.step = Math.max(0, Math.min(step, total));
    this.changed('start');
  }

  changed(why) {
    // A step by hand or a stop outweighs the steps played in the same frame.
    const weight = {play: 0, follow: 0, redraw: 0, speed: 1, hand: 2, end: 3, pause: 3, start: 4};
    if (this.why === null || weight[why] >= weight[this.why]) this.why = why;
    if (!this.asked) {
      this.asked = true;
      this.time.frame((now) => this.frame(now));
    }
  }

  frame(now) {
    this.asked = false;
    if (this.playing) {
      // A frame's time may come before the moment the playing began: nothing is owed then.
      const clock = Math.max(this.since, typeof now === 'number' ? now : this.time.now());
      const steps = (clock - this.since) * this.rate() / 1000 + this.owed;
      this.since = clock;
      const whole = Math.floor(steps);
      this.owed = steps - whole;
      if (whole > 0) {
        this.step = Math.min(this.total, this.step + whole);
        if (this.why === null) this.why = 'play';
      }
      if (this.step >= this.total) {
        this.playing = false;
        this.why = 'end';
      }
      this.frames += 1;
    }
    const why = this.why;
    this.why = null;
    if (why !== null) for (const listener of this.listeners) listener(this, why);
    if (this.playing && !this.asked) {
      this.asked = true;
      this.time.frame((later) => this.frame(later));
    }
  }

  // Steps to STEP by hand, which stops the playing.
  to(step) {
    const was = this.playing;
    this.playing = false;
    this.step = Math.max(0, Math.min(Math.trunc(step) || 0, this.total));
    this.changed(was ? 'pause' : 'hand');
  }

  by(steps) {
    this.to(this.step + steps);
  }

  // Shows STEP that another player has reached (the terminal's), said at the pace of playing.
  follow(step) {
    if (this.playing) return;
    this.step = Math.max(0, Math.min(Math.trunc(step) || 0, this.total));
    this.changed('follow');
  }

  redraw() {
    this.changed('redraw');
  }

  play() {
    if (this.playing) return;
    if (this.step >= this.total) this.step = 0;  // played again from the start
    this.playing = true;
    this.since = this.time.now();
    this.owed = 0;
    this.frames = 0;
    this.changed('play');
  }

  pause() {
    if (!this.playing) return;
    this.playing = false;
    this.changed('pause');
  }

  toggle() {
    if (this.playing) this.pause(); else this.play();
  }

  // The speed's notch, 0 to NOTCHES - 1.
  speed(notch) {
    const clock = Math.max(this.since, this.time.now());
    if (this.playing) {
      // The steps owed at the old pace are counted before the new one applies.
      this.owed += (clock - this.since) * this.rate() / 1000;
      this.since = clock;
    }
    this.notch = Math.max(0, Math.min(Math.round(notch), NOTCHES - 1));
    this.changed('speed');
  }
}

// A pace in words: "2 steps a second", "9,728 steps a second".
export function paceOf(rate, unit = 'step') {
  const shown = rate < 10 ? Math.round(rate * 10) / 10 : Math.round(rate);
  return `${shown.toLocaleString('en')} ${unit}${shown === 1 ? '' : 's'} a second`;
}
