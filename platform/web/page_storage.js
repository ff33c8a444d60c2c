// SPDX-License-Identifier: GPL-2.0-or-later
// The game folder in the browser's storage: read into memory before the
// program starts, written back whole in one IndexedDB transaction after each
// save, so a full or refused storage keeps what it held before and the save
// fails as on a full disk. Kept where and as earlier builds kept it (database
// "/game", store FILE_DATA, one record per path). Without IndexedDB the game
// runs on memory alone. Also the export and import of the saved games.
Module.vantStorage = (function () {
  const folder = '/game';
  const database = '/game', store = 'FILE_DATA', version = 21;
  let db = null;
  let lasting = false;

  function open() {
    return new Promise((done, fail) => {
      let request;
      try {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        request = indexedDB.open(database, version);
      } catch (e) {
        fail(e);
        return;
      }
      request.onupgradeneeded = () => {
        const created = request.result;
        const files = created.objectStoreNames.contains(store) ?
          request.transaction.objectStore(store) : created.createObjectStore(store);
        if (!files.indexNames.contains('timestamp')) {
          files.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
      request.onblocked = () => fail(new Error('blocked'));
    });
  }

  // Every record under the folder into memory.
  function readAll() {
    return new Promise((done, fail) => {
      const transaction = db.transaction([store], 'readonly');
      const cursor = transaction.objectStore(store).openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        const path = String(at.key), entry = at.value;
        if (path.startsWith(folder + '/') && entry && entry.contents) {
          FS.writeFile(path, entry.contents);
          if (entry.timestamp) FS.utime(path, +entry.timestamp, +entry.timestamp);
        }
        at.continue();
      };
      transaction.oncomplete = () => done();
      transaction.onerror = () => fail(transaction.error);
      transaction.onabort = () => fail(transaction.error);
    });
  }

  function localFiles() {
    const files = new Map();
    for (const name of FS.readdir(folder)) {
      const path = folder + '/' + name, stat = FS.stat(path);
      if (FS.isFile(stat.mode)) {
        files.set(path, { timestamp: new Date(stat.mtime), mode: stat.mode,
                          contents: FS.readFile(path) });
      }
    }
    return files;
  }

  // The folder as it is now, in one transaction: all of it lasts or none.
  function writeAll() {
    return new Promise((done, fail) => {
      const files = localFiles();
      let transaction;
      try {
        transaction = db.transaction([store], 'readwrite');
        const records = transaction.objectStore(store);
        files.forEach((entry, path) => records.put(entry, path));
        const keys = records.getAllKeys();
        keys.onsuccess = () => {
          for (const key of keys.result) {
            if (String(key).startsWith(folder + '/') && !files.has(String(key))) records.delete(key);
          }
        };
      } catch (e) {
        fail(e);
        return;
      }
      transaction.oncomplete = () => done();
      transaction.onerror = (e) => e.preventDefault();
      transaction.onabort = () => fail(transaction.error || new Error('aborted'));
    });
  }

  // The memory file system renames over a file without forgetting the file
  // it replaced: once the new one is removed, the old one's name is found
  // again, and a file then made under that name never shows in its folder
  // (a save after a reset would be lost). Renaming forgets it here.
  function mendRename() {
    const mend = (ops) => {
      const rename = ops.rename;
      ops.rename = function (node, dir, name) {
        const replaced = dir.contents && dir.contents[name];
        rename.apply(this, arguments);
        if (replaced && replaced !== node) FS.hashRemoveNode(replaced);
      };
    };
    mend(MEMFS.node_ops);
    if (MEMFS.ops_table) mend(MEMFS.ops_table.dir.node);
  }

  // ---- before the program: the folder from storage, or memory alone
  async function load(noStorage) {
    mendRename();
    FS.mkdir(folder);
    try {
      db = await open();
      await readAll();
      lasting = true;
    } catch (e) {
      db = null;
      noStorage();
    }
  }

  // ---- after each save: 0 while writing, 1 done, -1 failed. The first save
  // asks the browser to keep the storage; onRefused runs when it will not.
  let state = 1, asked = false;
  function flush(onRefused) {
    if (!lasting) {
      state = 1;
      return;
    }
    state = 0;
    writeAll().then(() => { state = 1; }, () => {
      state = -1;
      // The memory folder goes back to what the storage kept, so the old save
      // is the one the game finds next.
      restore();
    });
    if (onRefused && !asked && navigator.storage && navigator.storage.persist) {
      asked = true;
      navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
        .then((kept) => { if (!kept) onRefused(); }, () => onRefused());
    }
  }
  let restoring = null;
  function restore() {
    restoring = (async () => {
      for (const name of FS.readdir(folder)) {
        const path = folder + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) FS.unlink(path);
      }
      try {
        await readAll();
      } catch (e) { /* what memory keeps is all there is */ }
      restoring = null;
    })();
  }

  // ---- export and import: one text file of named parts
  const signature = 'VANT 02 saved games';
  const parts = ['NAS.DAT', 'KVOL2.SAV'];
  const find = (dir, name) => FS.readdir(dir).find((f) => f.toLowerCase() === name.toLowerCase());
  // The file's bytes, or null when neither part exists yet.
  function exportBytes() {
    const chunks = [];
    const text = (s) => chunks.push(new TextEncoder().encode(s));
    text(signature + '\r\n');
    let any = false;
    for (const part of parts) {
      const found = find(folder, part);
      if (!found) continue;
      const bytes = FS.readFile(folder + '/' + found);
      text(part + ' ' + bytes.length + '\r\n');
      chunks.push(bytes);
      any = true;
    }
    if (!any) return null;
    const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      all.set(c, at);
      at += c.length;
    }
    return all;
  }
  // The parts of such a file by name, or null when it is not one.
  function readParts(bytes) {
    const line = (from) => {
      let end = from;
      while (end + 1 < bytes.length && !(bytes[end] === 13 && bytes[end + 1] === 10)) end++;
      if (end + 1 >= bytes.length) return null;
      return { text: new TextDecoder('latin1').decode(bytes.subarray(from, end)), next: end + 2 };
    };
    let at = line(0);
    if (!at || at.text !== signature) return null;
    const found = new Map();
    let pos = at.next;
    while (pos < bytes.length) {
      at = line(pos);
      const m = at && /^(\S+) (\d+)$/.exec(at.text);
      if (!m || !parts.includes(m[1]) || found.has(m[1])) return null;
      const size = Number(m[2]);
      if (at.next + size > bytes.length) return null;
      found.set(m[1], bytes.slice(at.next, at.next + size));
      pos = at.next + size;
    }
    return found.size ? found : null;
  }
  // Checks the parts with the game's own readers: '' when the game reads them
  // all, else the reader's one-line report.
  function check(found) {
    const dir = '/import';
    try { FS.mkdir(dir); } catch (e) { /* there from an earlier import */ }
    for (const name of FS.readdir(dir)) if (name !== '.' && name !== '..') FS.unlink(dir + '/' + name);
    found.forEach((bytes, name) => FS.writeFile(dir + '/' + name, bytes));
    const report = UTF8ToString(Module._vant_check_saves());
    found.forEach((bytes, name) => FS.unlink(dir + '/' + name));
    return report;
  }
  // Puts the checked parts in the folder, each under the name the folder
  // already has for it, through a temporary file renamed over it.
  function replace(found) {
    found.forEach((bytes, name) => {
      const target = folder + '/' + (find(folder, name) || name.toLowerCase());
      FS.writeFile(target + '.import', bytes);
      FS.rename(target + '.import', target);
    });
  }

  return {
    load, flush, state: () => state,
    lasting: () => lasting, restoring: () => restoring,
    exportBytes, readParts, check, replace,
    partNames: (found) => [...found.keys()].join(', '),
  };
})();
