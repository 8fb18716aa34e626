// Fills in the page shown for a lost page from its address: ?reason=...&url=...
'use strict';

// Addresses the button may load, as the browser does. Anything else (javascript:, data:
// and the like) would run in this page or show content nobody asked for.
const loadable = ['http:', 'https:', 'ftp:', 'file:', 'quillet:'];

function lostAddress(text) {
    if (!text)
        return null;
    let url;
    try {
        url = new URL(text);
    } catch {
        return null;
    }
    return loadable.includes(url.protocol) ? url : null;
}

const query = new URLSearchParams(location.search);
const sections = [...document.querySelectorAll('section[data-reason]')];
const shown = sections.find(s => s.dataset.reason === query.get('reason')) || sections[0];
for (const section of sections)
    section.hidden = section !== shown;
document.title = shown.dataset.title;

const text = query.get('url');
const target = lostAddress(text);
if (text) {
    document.getElementById('address').textContent = target ? target.href : text;
    document.getElementById('where').hidden = false;
}
if (target) {
    // The browser loads the lost address itself when asked so: this page may not open
    // every kind of address the lost one can be.
    const again = 'quillet://lost/again' + location.search;
    const reload = document.getElementById('reload');
    reload.hidden = false;
    reload.addEventListener('click', () => location.assign(again));
    // The browser's own reload means the lost page, as the button does.
    const [navigation] = performance.getEntriesByType('navigation');
    if (navigation && navigation.type === 'reload')
        location.replace(again);
} else if (text) {
    document.getElementById('noReload').hidden = false;
}
