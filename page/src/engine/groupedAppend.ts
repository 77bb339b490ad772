// Every append is a command through the host's bridge, whose cost hardly
// depends on its length: a run's lines go to the file in groups, one
// command under way at a time. Lines that come while one is under way wait
// and go together in the next.

/** A group holds at most this many characters, however many lines wait, so that no answer makes one huge command. */
export const MAX_GROUP_CHARS = 1 << 20;

export type Append = (path: string, content: string) => Promise<void>;

interface Waiting {
  path: string;
  line: string;
  resolve: () => void;
  reject: (reason: unknown) => void;
}

/**
 * Gives a function that appends `line` to `path` and resolves once it is in
 * the file, or rejects with the reason its group could not be appended.
 * Lines land in the order they were given; a group never holds lines of two
 * paths, nor more than `maxChars` characters unless one line alone does.
 */
export function groupedAppender(
  append: Append,
  maxChars = MAX_GROUP_CHARS,
): (path: string, line: string) => Promise<void> {
  let waiting: Waiting[] = [];
  let underWay = false;

  function takeGroup(): Waiting[] {
    const { path } = waiting[0];
    let chars = waiting[0].line.length;
    let end = 1;
    while (end < waiting.length && waiting[end].path === path && chars + waiting[end].line.length <= maxChars) {
      chars += waiting[end].line.length;
      end++;
    }
    if (end === waiting.length) {
      const all = waiting;
      waiting = [];
      return all;
    }
    return waiting.splice(0, end);
  }

  function sendNext(): void {
    if (waiting.length === 0) {
      underWay = false;
      return;
    }
    underWay = true;
    const group = takeGroup();
    let sent: Promise<void>;
    // Whatever fails here fails the group's lines rather than leaving them waiting.
    try {
      let content = "";
      for (const w of group) content += w.line;
      sent = append(group[0].path, content);
    } catch (error) {
      sent = Promise.reject(error);
    }
    // The next group is handed to the host before this one's lines are
    // answered: the host writes it while the page shows these.
    sent.then(
      () => {
        sendNext();
        for (const w of group) w.resolve();
      },
      (reason: unknown) => {
        sendNext();
        for (const w of group) w.reject(reason);
      },
    );
  }

  return (path, line) =>
    new Promise<void>((resolve, reject) => {
      waiting.push({ path, line, resolve, reject });
      if (!underWay) sendNext();
    });
}
