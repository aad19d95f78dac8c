'use strict';
// Debian's Chromium, headless, driven by playwright-core (NODE_PATH from with_playwright.sh): a
// fresh profile each time, no network of its own beyond the page's requests, and what the pages
// report (errors, refused content) collected for the checks.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Opens the browser with a profile in a new temporary folder; `locale` sets the browser's
// language (navigator.language). Resolves to {context, problems, close()}; `problems` lists page
// errors, console errors and content the page's security policy refused.
async function openBrowser({ locale = 'en-US', viewport = { width: 1280, height: 400 } } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tachlyn-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, locale, viewport,
  });
  const problems = [];
  const watch = (page) => {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
  };
  context.pages().forEach(watch);
  context.on('page', watch);
  await context.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`refused by the security policy: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return {
    context,
    problems,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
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

module.exports = { openBrowser, waitFor };
