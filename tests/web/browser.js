'use strict';
// Debian's Chromium, headless, driven by playwright-core (NODE_PATH from with_playwright.sh): a
// fresh profile each time, no network of its own beyond the page's requests, and what the pages
// report (errors, refused content) collected for the checks.
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Opens the browser, with `args` added to its flags; Playwright gives it a profile in a new
// temporary folder of its own and removes it at the end. Resolves to {open(options), problems,
// close()}: open() makes a new
// context (a separate profile) with `locale` as the browser's language (navigator.language) and
// `viewport`, and a page in it; `problems` lists page errors, console errors and content the
// page's security policy refused.
async function openBrowser({ args = [] } = {}) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true,
                                          args: [...FLAGS, ...args] });
  const problems = [];
  return {
    problems,
    async open({ locale = 'en-US', viewport = { width: 1280, height: 400 } } = {}) {
      const context = await browser.newContext({ locale, viewport });
      await context.addInitScript(() => {
        document.addEventListener('securitypolicyviolation', (event) => {
          console.error(`refused by the security policy: ${event.violatedDirective} ${event.blockedURI}`);
        });
      });
      const page = await context.newPage();
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
      });
      return page;
    },
    close: () => browser.close(),
  };
}

// Polls `probe` (an async function) until it returns something truthy; fails with `what` after
// `timeoutMs`.
async function waitFor(what, probe, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`waited ${timeoutMs} ms in vain for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Resolves once the page has drawn two more frames: what it does on a resize (which comes before
// the next frame) has been drawn.
const framesDrawn = (tab) => tab.evaluate(
  () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

module.exports = { openBrowser, waitFor, framesDrawn };
