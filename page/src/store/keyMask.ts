// Texts that enter the log may quote a key: the web view's own error texts
// repeat a refused header value or a URL it could not parse. Every entry is
// made through maskKeys, so no key reaches the view or a saved log.

const MASK = "***";

function urlQueryForm(key: string): string {
  try {
    return new URL(`http://h/?${key}`).search.slice(1);
  } catch {
    return key;
  }
}

const formsOfKey = new Map<string, string[]>();

/** The forms in which a key may stand in a text: as typed, URL-encoded, escaped. */
function keyForms(key: string): string[] {
  let forms = formsOfKey.get(key);
  if (!forms) {
    const all = [key, encodeURIComponent(key), encodeURI(key), urlQueryForm(key), JSON.stringify(key).slice(1, -1)];
    forms = [...new Set(all)];
    // A key is typed letter by letter: keep only the latest few.
    if (formsOfKey.size >= 64) formsOfKey.clear();
    formsOfKey.set(key, forms);
  }
  return forms;
}

// A run makes an entry per result, mostly with the same keys: the forms of
// the last keys asked for are kept, longest first.
let lastKeys: string[] = [];
let lastForms: string[] = [];

function sameKeys(keys: readonly string[]): boolean {
  if (keys.length !== lastKeys.length) return false;
  for (let k = 0; k < keys.length; k++) if (keys[k] !== lastKeys[k]) return false;
  return true;
}

function formsOfKeys(keys: Iterable<string>): string[] {
  const list = Array.isArray(keys) ? (keys as readonly string[]) : [...keys];
  if (sameKeys(list)) return lastForms;
  const forms: string[] = [];
  for (const key of list) if (key !== "") forms.push(...keyForms(key));
  // Longer forms first, so that a form holding another is masked whole.
  forms.sort((a, b) => b.length - a.length);
  lastKeys = [...list];
  lastForms = forms;
  return forms;
}

/** The text with every form of every non-empty key replaced by "***". */
export function maskKeys(text: string, keys: Iterable<string>): string {
  let out = text;
  for (const form of formsOfKeys(keys)) if (out.includes(form)) out = out.split(form).join(MASK);
  return out;
}
