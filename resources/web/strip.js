'use strict';
// The strip's script: follows the program's state over Server-Sent Events. The first event of a
// stream ("state") holds everything, each later one ("change") only what changed; both are
// merged into what is still to be drawn, and drawn once per frame. DESIGN, written before this
// script by the page's generator, holds what the state does not: the artwork classes of the
// pictures, the gauges' ranges, the labels in the seven-segment face.
(() => {
  const TEXTS = {
    en: { lost: 'Connection to Tachlyn lost: reconnecting \u2026' },
    de: { lost: 'Verbindung zu Tachlyn verloren: verbinde neu \u2026' },
  };
  const language = /^de\b/i.test(navigator.language || '') ? 'de' : 'en';
  const texts = TEXTS[language];
  // Without any event for this long (the program sends one at least every 2 s) the connection
  // is taken as lost and opened again.
  const LOST_AFTER_MS = 5000;
  // After a refused stream (the program ended, restarted or is full) the next try.
  const RETRY_MS = 2000;

  document.documentElement.lang = language;
  const lostBanner = document.getElementById('lost');
  lostBanner.textContent = texts.lost;

  // The elements of each component; the background picture has one in every group.
  const parts = new Map();
  for (const element of document.querySelectorAll('[data-name]')) {
    const name = element.dataset.name;
    if (!parts.has(name)) parts.set(name, []);
    parts.get(name).push(element);
  }
  const elementsOf = (name) => parts.get(name) || [];
  const sevenSegment = new Set(DESIGN.sevenSegment);
  const artOf = new Map(Object.entries(DESIGN.pictures).map(([name, p]) => [name, p.design]));

  // What is still to be drawn: per component its latest fields, per cell its latest text.
  let pending = null;

  function merge(target, updates, adapt) {
    for (const [name, fields] of Object.entries(updates || {})) {
      if (!parts.has(name)) continue;
      target.set(name, Object.assign(target.get(name) || {}, adapt ? adapt(name, fields) : fields));
    }
  }

  // The image list and index of each picture as last received: a change names only the one of
  // them that changed.
  const loaded = new Map();

  // A picture's artwork class from its image list and index; in a whole state a picture without
  // them shows its design picture.
  function pictureFields(name, fields, whole) {
    const design = DESIGN.pictures[name];
    const adapted = Object.assign({}, fields);
    const now = Object.assign(whole ? {} : loaded.get(name) || {}, fields);
    loaded.set(name, { list: now.list, index: now.index });
    if (now.list !== undefined && now.index !== undefined) {
      adapted.art = (design.lists[now.list] || [])[now.index] || '';
    } else if (whole) {
      adapted.art = design.design;
    }
    return adapted;
  }

  function receive(update, whole) {
    if (pending === null) {
      pending = { labels: new Map(), pictures: new Map(), gauges: new Map(), cells: new Map(),
                  widths: null, selected: null };
      requestAnimationFrame(draw);
    }
    merge(pending.labels, update.labels);
    merge(pending.pictures, update.pictures, (name, fields) => pictureFields(name, fields, whole));
    merge(pending.gauges, update.gauges);
    const grid = update.grid || {};
    for (const [column, row, text] of grid.cells || []) {
      pending.cells.set(column + ',' + row, [column, row, text]);
    }
    if (grid.widths) pending.widths = grid.widths;
    if (grid.selected !== undefined) pending.selected = grid.selected;
  }

  function drawLabel(element, name, fields) {
    if (fields.text !== undefined) {
      element.textContent = sevenSegment.has(name)
        ? fields.text.replaceAll(' ', DESIGN.unlitDigit) : fields.text;
    }
    if (fields.colour !== undefined) element.style.color = fields.colour;
    if (fields.visible !== undefined) element.hidden = !fields.visible;
  }

  function drawPicture(element, name, fields) {
    if (fields.art !== undefined && fields.art !== artOf.get(name)) {
      if (artOf.get(name)) element.classList.remove(artOf.get(name));
      if (fields.art) element.classList.add(fields.art);
    }
    if (fields.visible !== undefined) element.hidden = !fields.visible;
  }

  // A gauge fills the share of its inside that its progress is of its range, in whole percent.
  function drawGauge(element, name, fields) {
    const design = DESIGN.gauges[name];
    if (fields.progress !== undefined) {
      const progress = Math.min(Math.max(fields.progress, design.minimum), design.maximum);
      const range = design.maximum - design.minimum;
      const percent = range === 0 ? 0 : Math.trunc((progress - design.minimum) * 100 / range);
      element.firstElementChild.style.width = Math.trunc(design.inner * percent / 100) + 'px';
    }
    if (fields.colour !== undefined) element.style.background = fields.colour;
    if (fields.visible !== undefined) element.hidden = !fields.visible;
  }

  function drawGrid(cells, widths, selected) {
    const grid = elementsOf('StringGrid1')[0];
    if (!grid) return;
    const rows = grid.children;
    for (const [column, row, text] of cells.values()) {
      const cell = rows[row] && rows[row].children[column];
      if (cell) cell.textContent = text;
    }
    if (widths) {
      for (const row of rows) {
        let left = 0;
        Array.from(row.children).forEach((cell, column) => {
          const width = widths[column] !== undefined ? widths[column] : DESIGN.grid.width;
          cell.style.left = left + 'px';
          cell.style.width = width + 'px';
          left += width;
        });
      }
    }
    // The heading row cannot be selected.
    if (selected !== null && selected >= 1 && selected < rows.length) {
      Array.from(rows).forEach((row, index) => row.classList.toggle('selected', index === selected));
    }
  }

  function draw() {
    const drawing = pending;
    pending = null;
    for (const [name, fields] of drawing.labels) {
      for (const element of elementsOf(name)) drawLabel(element, name, fields);
    }
    for (const [name, fields] of drawing.pictures) {
      for (const element of elementsOf(name)) drawPicture(element, name, fields);
      if (fields.art !== undefined) artOf.set(name, fields.art);
    }
    for (const [name, fields] of drawing.gauges) {
      for (const element of elementsOf(name)) drawGauge(element, name, fields);
    }
    drawGrid(drawing.cells, drawing.widths, drawing.selected);
  }

  // The connection: the token comes from the page's own address.
  const token = new URLSearchParams(location.search).get('token') || '';
  let source = null;
  let watchdog = 0;
  let retry = 0;

  function showLost(lost) {
    lostBanner.hidden = !lost;
    document.body.classList.toggle('lost', lost);
  }

  function watch() {
    clearTimeout(watchdog);
    watchdog = setTimeout(() => {
      showLost(true);
      connect();
    }, LOST_AFTER_MS);
  }

  function listen(type, whole) {
    source.addEventListener(type, (event) => {
      showLost(false);
      watch();
      if (whole === undefined) return;
      try {
        receive(JSON.parse(event.data), whole);
      } catch (error) {
        console.error('Tachlyn: an event that is not JSON', error);
      }
    });
  }

  function connect() {
    clearTimeout(retry);
    if (source) source.close();
    source = new EventSource('/events?token=' + encodeURIComponent(token));
    listen('state', true);
    listen('change', false);
    listen('alive');
    // EventSource opens the stream again by itself after a broken connection; a refused one
    // (an error status) closes it for good, so it is opened again here.
    source.onerror = () => {
      showLost(true);
      if (source.readyState === EventSource.CLOSED) retry = setTimeout(connect, RETRY_MS);
    };
    watch();
  }

  // The strip is as wide as the screen: zoomed as a whole in landscape, each group on its own
  // in portrait.
  const root = document.documentElement;
  const stripWidth = Number(getComputedStyle(root).getPropertyValue('--strip-width'));
  const groups = Array.from(document.querySelectorAll('.group'));
  function fit() {
    const width = root.clientWidth;
    root.style.setProperty('--strip-zoom', String(width / stripWidth));
    for (const group of groups) {
      const groupWidth = Number(group.style.getPropertyValue('--width'));
      group.style.setProperty('--group-zoom', String(width / groupWidth));
    }
  }
  addEventListener('resize', fit);
  fit();
  connect();
})();
