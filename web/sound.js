// The sort heard: each step a short tone whose pitch rises with the value it compares or writes,
// one oscillator a step with an envelope short enough for fast play, a voice for each method of a
// race (its own wave and place between the speakers), and a master volume. Nothing of Web Audio
// exists until sound is turned on. When steps come faster than tones can be told apart, only the
// latest step of each voice is heard, at most one tone every GAP milliseconds: a tone is played
// now or never, so the sound never lags behind the picture.

export const LOWEST = 220;        // Hz, the pitch of the smallest value
export const OCTAVES = 3;         // from the smallest value to the largest
export const GAP = 30;            // ms, the least time between two tones of one voice
export const LENGTH = 0.06;       // s, a tone from its start to its end
const ATTACK = 0.004;             // s, the rise of a tone, short of a click
const QUIET = 0.0001;             // the envelope's end: an exponential ramp cannot reach 0
const PEAK = 0.25;                // a tone's own loudness, below the master volume

// The pitch of VALUE among values from LOW to HIGH: LOWEST for LOW, OCTAVES higher for HIGH, the
// same step of pitch for each step of value.
export function pitchOf(value, low, high) {
  const share = high > low ? (value - low) / (high - low) : 0.5;
  return LOWEST * 2 ** (OCTAVES * Math.min(1, Math.max(0, share)));
}

// The sound of a page. MAKE gives the audio context once the user asks for sound (the page's
// AudioContext by default; a test gives a fake one), CLOCK the time in milliseconds
// (performance.now by default).
export function sound({make = () => new AudioContext(), clock = () => performance.now()} = {}) {
  let context = null;  // made by the first on()
  let master = null;
  let level = 0.5;
  let playing = false;
  const voices = [];

  // A voice: WAVE ('sine', 'triangle', 'square', 'sawtooth') at PAN (-1 left to 1 right), for
  // values from LOW to HIGH (set by range()). Its nodes are made when sound is first turned on.
  function voice({wave = 'sine', pan = 0} = {}) {
    const made = {wave, pan, low: 0, high: 1, last: -Infinity, node: null, tones: 0};
    voices.push(made);
    if (context !== null) connect(made);
    return {
      range(low, high) {
        made.low = low;
        made.high = high;
      },
      // The steps from FROM + 1 to TO have just been shown; VALUEOF(step) gives the value that a
      // step compares or writes, or null for a step without one. At most the latest is heard.
      passed(from, to, valueOf) {
        if (!playing || to <= from) return false;
        const now = clock();
        if (now - made.last < GAP) return false;
        // The latest step with a value, looking back over a few at most: the rest are dropped.
        for (let step = to; step > Math.max(from, to - 8); step--) {
          const value = valueOf(step);
          if (value !== null && value !== undefined) {
            made.last = now;
            tone(made, value);
            return true;
          }
        }
        return false;
      },
      // One step shown on its own (a step back, a step chosen): its value heard.
      step(value) {
        if (!playing || value === null || value === undefined) return false;
        made.last = clock();
        tone(made, value);
        return true;
      },
      tones: () => made.tones,
    };
  }

  function connect(made) {
    if (typeof context.createStereoPanner === 'function' && made.pan !== 0) {
      made.node = context.createStereoPanner();
      made.node.pan.value = made.pan;
      made.node.connect(master);
    } else {
      made.node = master;
    }
  }

  // One tone of MADE's voice for VALUE, started now and stopped at its envelope's end, after which
  // the oscillator and its gain are let go.
  function tone(made, value) {
    const start = context.currentTime;
    const oscillator = context.createOscillator();
    const envelope = context.createGain();
    oscillator.type = made.wave;
    oscillator.frequency.setValueAtTime(pitchOf(value, made.low, made.high), start);
    envelope.gain.setValueAtTime(QUIET, start);
    envelope.gain.linearRampToValueAtTime(PEAK, start + ATTACK);
    envelope.gain.exponentialRampToValueAtTime(QUIET, start + LENGTH);
    oscillator.connect(envelope);
    envelope.connect(made.node);
    oscillator.onended = () => {
      oscillator.disconnect();
      envelope.disconnect();
    };
    oscillator.start(start);
    oscillator.stop(start + LENGTH);
    made.tones += 1;
  }

  return {
    voice,
    // Turns the sound on, making the audio context the first time: called from the user's own
    // click or key, as browsers let a page start sound only then.
    async on() {
      if (context === null) {
        context = make();
        master = context.createGain();
        master.gain.value = level;
        master.connect(context.destination);
        for (const made of voices) connect(made);
      }
      playing = true;
      if (context.state === 'suspended') await context.resume();
    },
    async off() {
      playing = false;
      if (context !== null && context.state === 'running') await context.suspend();
    },
    // The master volume, from 0 to 1, kept for when sound is turned on.
    volume(value) {
      level = Math.min(1, Math.max(0, value));
      if (master !== null) master.gain.setValueAtTime(level, context.currentTime);
    },
    playing: () => playing,
    made: () => context !== null,
  };
}

// The page's two controls of SOUND: BUTTON turns it on and off (aria-pressed tells which, and its
// words say what a press does), VOLUME (a range from 0 to 100) sets the volume. TOLD(words), when
// given, hears what changed.
export function soundControls(sound, button, volume, told = () => {}) {
  const shown = () => {
    const on = sound.playing();
    button.setAttribute('aria-pressed', String(on));
    button.textContent = 'Sound';
  };
  button.addEventListener('click', async () => {
    if (sound.playing()) await sound.off(); else await sound.on();
    shown();
    told(sound.playing() ? 'Sound on.' : 'Sound off.');
  });
  const level = () => sound.volume(Number(volume.value) / 100);
  volume.addEventListener('input', level);
  level();
  shown();
}

// The value that step K of TRACE (tracing.js) is heard by, the page showing step SHOWN with the
// array VALUES (values[1..n]): the first value it writes, or, for the step shown, the value at
// its first position; null for a step that writes nothing and is not shown, whose array is not
// at hand.
export function valueOfStep(trace, values, shown) {
  return (k) => {
    if (k < 1 || k > trace.total) return null;
    if (trace.writeFrom[k + 1] > trace.writeFrom[k]) return trace.writeTo[trace.writeFrom[k]];
    const at = trace.i[k];
    return k === shown && at >= 1 && at <= trace.n ? values[at] : null;
  };
}

// The least and the largest value of a trace's array, for a voice's range.
export function rangeOf(trace) {
  const values = Array.from(trace.start).slice(1);
  return [Math.min(...values), Math.max(...values)];
}

// What a move from step FROM to step TO makes VOICE heard, VALUEOF as valueOfStep gives it: the
// latest step passed on the way on, or the step shown by a step back.
export function heardMove(voice, from, to, valueOf) {
  if (from < 0 || to === from) return;
  if (to > from) voice.passed(from, to, valueOf); else voice.step(valueOf(to));
}
