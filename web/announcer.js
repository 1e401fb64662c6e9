// The one live region of a page and the pace of what it says, so that a screen reader hears the
// page's own sentences and is never flooded: what is said at once (a step taken by hand, the step
// where the playing stops, a method of the race finishing), and what is said while the steps play
// on, at most one sentence every two seconds on the page's clock.
import {pageTime} from './player.js';

export const PACE_MILLISECONDS = 2000;

export class Announcer {
  constructor(region, time = pageTime(), every = PACE_MILLISECONDS) {
    this.region = region;
    this.time = time;
    this.every = every;
    this.last = -Infinity;  // when the region last spoke
    this.told = [];         // every sentence said, with its time, for the tests
  }

  // Says TEXT at once.
  say(text) {
    if (text === '') return;
    this.last = this.time.now();
    this.told.push({at: this.last, text});
    // The same words again are still news: a space that cannot be heard tells them apart.
    this.region.textContent = this.region.textContent === text ? `${text}\u00a0` : text;
  }

  // Says TEXT while the steps play on, if the last sentence was said long enough ago.
  paced(text) {
    if (this.time.now() - this.last >= this.every) this.say(text);
  }
}
