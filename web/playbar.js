// The pieces that the trace and race pages share around their player: the playbar's buttons and
// sliders, the fields of one's own values, and a choice's options filled from the description.

// The playbar: its buttons step and play PLAYER, the slider POSITION sends it to a step, and
// the slider of the speed sets its notch through SPEED, which the page keeps too.
export function wirePlaybar(player, field, position, speed) {
  field('first').addEventListener('click', () => player.to(0));
  field('back').addEventListener('click', () => player.by(-1));
  field('play').addEventListener('click', () => player.toggle());
  field('on').addEventListener('click', () => player.by(1));
  field('last').addEventListener('click', () => player.to(player.total));
  field(position).addEventListener('input', () => player.to(Number(field(position).value)));
  field('speed').addEventListener('input', () => speed(Number(field('speed').value)));
}

// While there are values of one's own, the fields of a kind of input are of no use: turned off.
export function ownValuesChanged(field) {
  const own = field('values').value.trim() !== '';
  for (const id of ['input', 'seed', 'array', 'size']) field(id).disabled = own;
}

// Values of one's own, typed or read from a chosen file; a file read in is run at once by RUN.
export function wireOwnValues(field, run) {
  field('values').addEventListener('input', () => ownValuesChanged(field));
  field('file').addEventListener('change', async () => {
    const file = field('file').files[0];
    if (file === undefined) return;
    field('values').value = await file.text();
    ownValuesChanged(field);
    run();
  });
}

// SELECT's options, one a name, with CHOSEN chosen.
export function fill(select, names, chosen) {
  select.replaceChildren(...names.map((name) => {
    const option = document.createElement('option');
    option.value = option.textContent = name;
    return option;
  }));
  select.value = chosen;
}
