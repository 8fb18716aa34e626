// Fills in the page shown for a lost page from its address: ?reason=...&url=...
'use strict';

// Addresses the button may load. Anything else (javascript:, data: and the like) would
// run in this page or show content nobody asked for.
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
    const reload = document.getElementById('reload');
    reload.hidden = false;
    reload.addEventListener('click', () => location.assign(target.href));
    // The browser's own reload means the lost page, as the button does.
    const [navigation] = performance.getEntriesByType('navigation');
    if (navigation && navigation.type === 'reload')
        location.replace(target.href);
} else if (text) {
    document.getElementById('noReload').hidden = false;
}
