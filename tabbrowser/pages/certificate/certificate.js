// Fills in the warning about a site's certificate from its address:
// ?problem=...&pass=0|1&host=...&url=...
'use strict';

const query = new URLSearchParams(location.search);
const problems = [...document.querySelectorAll('p[data-problem]')];
const shown = problems.find(p => p.dataset.problem === query.get('problem')) ||
    problems[problems.length - 1];
shown.hidden = false;
// The host comes from the network: shown as text only, isolated from the sentence.
document.getElementById('host').textContent = query.get('host') || '';

// The browser answers both buttons itself: it alone knows the page held back.
document.getElementById('back').addEventListener(
    'click', () => location.assign('quillet://certificate/back' + location.search));
const goOn = document.getElementById('goOn');
if (query.get('pass') === '1') {
    goOn.hidden = false;
    goOn.addEventListener(
        'click', () => location.assign('quillet://certificate/go' + location.search));
} else {
    document.getElementById('noPass').hidden = false;
}
