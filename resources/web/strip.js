'use strict';
// The strip's script: follows the program's state over Server-Sent Events. The first event of a
// stream ("state") holds everything, each later one ("change") only what changed; both are
// merged into what is still to be drawn, and drawn once per frame. DESIGN, written before this
// script by the page's generator, holds what the state does not: the artwork classes of the
// pictures, the gauges' ranges, the labels in the seven-segment face. NoSleep, the wake script
// inlined before it, keeps the screen on where the browser has no wake lock.
(() => {
  const TEXTS = {
    en: {
      lost: 'Connection to Tachlyn lost: reconnecting \u2026',
      busy: 'Too many screens are connected',
      forbidden: 'This address lacks the token Tachlyn shows: open the link Tachlyn shows again.',
    },
    de: {
      lost: 'Verbindung zu Tachlyn verloren: verbinde neu \u2026',
      busy: 'Zu viele Bildschirme sind verbunden',
      forbidden: 'Dieser Adresse fehlt das Token, das Tachlyn zeigt: \u00f6ffne den Link aus Tachlyn neu.',
    },
  };
  const language = /^de\b/i.test(navigator.language || '') ? 'de' : 'en';
  const texts = TEXTS[language];
  // What the program's server answers besides the stream: the event it sends on every stream
  // as it ends (at "Quit"), and the statuses of a refused stream.
  const SERVER = { goodbye: 'goodbye', busy: 503, forbidden: 403 };
  // Without any event for this long (the program sends one at least every 2 s) the connection
  // is taken as lost and opened again.
  const LOST_AFTER_MS = 5000;
  // After a refused or ended stream (the program ended, restarted or is full) the next try.
  const RETRY_MS = 2000;

  document.documentElement.lang = language;
  const lostBanner = document.getElementById('lost');

  // The elements of each component: one in the strip, and one more in every panel that shows it
  // (the background picture has one in every group and panel).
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
    for (const grid of elementsOf('StringGrid1')) drawGridCopy(grid.children, cells, widths, selected);
  }

  function drawGridCopy(rows, cells, widths, selected) {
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

  // Keeping the screen on while a live strip shows: the browser's wake lock where it has one
  // (only on secure addresses: https or this machine), else NoSleep's looping video, which may
  // need a tap to start. Let go when the stream ends; while the page is hidden the browser lets go
  // of the lock and the video is paused, and both are taken again when it shows.
  const awake = {
    wanted: false,
    lock: null,
    asking: false,
    video: null,
    take() {
      if (!this.wanted || document.visibilityState !== 'visible') return;
      if ('wakeLock' in navigator) {
        if (this.lock || this.asking) return;
        this.asking = true;
        navigator.wakeLock.request('screen').then((lock) => {
          this.asking = false;
          if (!this.wanted) {
            lock.release();
            return;
          }
          this.lock = lock;
          lock.addEventListener('release', () => {
            if (this.lock === lock) this.lock = null;
          });
        }, () => {
          // Refused (a battery saver, a policy): the screen sleeps as it would.
          this.asking = false;
        });
        return;
      }
      if (!this.video) this.video = new NoSleep();
      if (!this.video.isEnabled) this.video.enable().catch(() => {});
    },
    keep(wanted) {
      if (wanted === this.wanted) return;
      this.wanted = wanted;
      if (wanted) {
        this.take();
        return;
      }
      if (this.lock) this.lock.release();
      this.lock = null;
      if (this.video && this.video.isEnabled) this.video.disable();
    },
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') awake.take();
    else if (awake.video && awake.video.isEnabled) awake.video.disable();
  });

  // A tap goes full screen, turned sideways where the browser allows it, and starts what keeps
  // the screen on where that needs a tap.
  addEventListener('click', () => {
    awake.take();
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock('landscape'))
      .catch(() => {});
  });

  // The connection: the token comes from the page's own address.
  const token = new URLSearchParams(location.search).get('token') || '';
  const eventsUrl = '/events?token=' + encodeURIComponent(token);
  let source = null;
  let watchdog = 0;
  let retry = 0;

  // The banner with one of the texts, or none (a live stream).
  function say(what) {
    lostBanner.hidden = what === null;
    if (what !== null) lostBanner.textContent = texts[what];
    document.body.classList.toggle('lost', what !== null);
    awake.keep(what === null);
  }

  function watch() {
    clearTimeout(watchdog);
    watchdog = setTimeout(() => {
      say('lost');
      connect();
    }, LOST_AFTER_MS);
  }

  function listen(type, whole) {
    source.addEventListener(type, (event) => {
      say(null);
      watch();
      if (whole === undefined) return;
      try {
        receive(JSON.parse(event.data), whole);
      } catch (error) {
        console.error('Tachlyn: an event that is not JSON', error);
      }
    });
  }

  // A stream that is over: the next one tried in a while.
  function closed() {
    clearTimeout(watchdog);
    clearTimeout(retry);
    if (source) source.close();
    retry = setTimeout(connect, RETRY_MS);
  }

  // EventSource does not tell why a stream was refused: the status is asked for on its own,
  // with HEAD, which the server answers as it would a stream without opening one.
  async function refusal() {
    try {
      const answer = await fetch(eventsUrl, { method: 'HEAD', cache: 'no-store' });
      if (answer.status === SERVER.busy) return 'busy';
      if (answer.status === SERVER.forbidden) return 'forbidden';
    } catch (error) {
      // No answer at all: the program is gone.
    }
    return 'lost';
  }

  function connect() {
    clearTimeout(retry);
    if (source) source.close();
    source = new EventSource(eventsUrl);
    listen('state', true);
    listen('change', false);
    listen('alive');
    // The program is quitting: it is gone at once.
    source.addEventListener(SERVER.goodbye, () => {
      say('lost');
      closed();
    });
    // EventSource opens the stream again by itself after a broken connection; a refused one
    // (an error status) closes it for good, so it is opened again here.
    source.onerror = () => {
      if (source.readyState !== EventSource.CLOSED) {
        say('lost');
        return;
      }
      const refused = source;
      closed();
      refusal().then((what) => {
        if (source === refused) say(what);
      });
    };
    watch();
  }

  // Where the page shows what. A screen as wide as the strip shows the strip alone. With room
  // to spare, a tablet's or a computer's screen shows the strip as wide as the screen and the
  // standings below as large as the rest allows; a phone held sideways shows the driving view:
  // the shift lights across the top, the gear as high as the rest, beside it the readouts and
  // under them fuel, laps and lamps; held upright, the strip's parts stacked to fill the height.
  // A panel is zoomed as a whole: its text and artwork drawn anew at the screen's pixels.
  const root = document.documentElement;
  const stripWidth = Number(getComputedStyle(root).getPropertyValue('--strip-width'));
  const stripHeight = Number(getComputedStyle(root).getPropertyValue('--strip-height'));
  const panels = new Map(Array.from(document.querySelectorAll('.panel'), (panel) => [panel.id, {
    element: panel,
    width: Number(panel.style.getPropertyValue('--width')),
    height: Number(panel.style.getPropertyValue('--height')),
  }]));
  // The smaller side of a phone's screen is below this (in CSS pixels); a tablet's is not.
  const PHONE_SIDE = 540;
  // The shift lights take at most this share of a phone's height held sideways, the gear at
  // most this share of its width.
  const SHIFT_SHARE = 0.15;
  const GEAR_SHARE = 0.4;

  function place(panel, left, top, zoom) {
    const style = panel.element.style;
    // Lengths on a zoomed element are zoomed with it.
    style.left = left / zoom + 'px';
    style.top = top / zoom + 'px';
    style.setProperty('--zoom', String(zoom));
    panel.element.classList.add('shown');
  }

  // Rows of panels in a box: each row as wide as the box, all rows made smaller alike when they
  // are higher than the box; the room left over shared out between and around them.
  function placeRows(rows, x, y, width, height) {
    const sizes = rows.map((row) => row.map((id) => panels.get(id)))
      .map((row) => ({ row, width: row.reduce((sum, panel) => sum + panel.width, 0),
                       height: Math.max(...row.map((panel) => panel.height)) }));
    const total = sizes.reduce((sum, size) => sum + size.height * width / size.width, 0);
    const smaller = Math.min(1, height / total);
    const used = sizes.reduce((sum, size) => sum + size.height * smaller * width / size.width, 0);
    const gap = (height - used) / (rows.length + 1);
    let top = y + gap;
    for (const size of sizes) {
      const zoom = smaller * width / size.width;
      const across = (width - zoom * size.width) / (size.row.length + 1);
      let left = x + across;
      for (const panel of size.row) {
        place(panel, left, top + zoom * (size.height - panel.height) / 2, zoom);
        left += zoom * panel.width + across;
      }
      top += zoom * size.height + gap;
    }
  }

  function cockpit(width, height) {
    const shift = panels.get('shift-panel');
    const shiftZoom = Math.min(width / shift.width, height * SHIFT_SHARE / shift.height);
    place(shift, (width - shiftZoom * shift.width) / 2, 0, shiftZoom);
    const top = shiftZoom * shift.height;
    const gear = panels.get('gear-panel');
    const gearZoom = Math.min((height - top) / gear.height, width * GEAR_SHARE / gear.width);
    place(gear, 0, top + (height - top - gearZoom * gear.height) / 2, gearZoom);
    const left = gearZoom * gear.width;
    placeRows([['rpm-panel', 'speed-panel'],
               ['fuel-panel', 'warnings-left', 'warnings-right', 'lamps-panel', 'switch-panel']],
              left, top, width - left, height - top);
  }

  const ARRANGEMENTS = {
    strip() {},
    wide(width, height) {
      const below = width * stripHeight / stripWidth;
      placeRows([['standings-panel']], 0, below, width, height - below);
    },
    cockpit,
    stacked(width, height) {
      placeRows([['shift-panel'], ['rpm-panel'], ['centre-panel'], ['speed-panel'],
                 ['fuel-group-panel'], ['standings-panel', 'switch-panel']], 0, 0, width, height);
    },
  };

  function arrangement(width, height) {
    if (height <= 1.5 * width * stripHeight / stripWidth) return 'strip';
    if (Math.min(width, height) >= PHONE_SIDE) return 'wide';
    return width > height ? 'cockpit' : 'stacked';
  }

  function fit() {
    const width = root.clientWidth;
    const height = root.clientHeight;
    const chosen = arrangement(width, height);
    root.style.setProperty('--strip-zoom', String(width / stripWidth));
    for (const name of Object.keys(ARRANGEMENTS)) document.body.classList.toggle(name, name === chosen);
    for (const panel of panels.values()) panel.element.classList.remove('shown');
    ARRANGEMENTS[chosen](width, height);
  }
  addEventListener('resize', fit);
  fit();
  connect();
})();
