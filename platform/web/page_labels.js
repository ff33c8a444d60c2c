// SPDX-License-Identifier: GPL-2.0-or-later
// The page's own words, Czech (the game's language, without diacritics, as
// the game writes) and English, in one table. The language is the page's
// (index.html chooses it: ?lang=cs|en, else what the player chose before, else
// the browser's languages, else Czech).
Module.vantText = (function () {
  const table = {
    soundHint: ['zvuk: klepni nebo stiskni klavesu', 'sound: click or press a key'],
    noStorage: ['Ulozene hry nevydrzi: prohlizec strance nedava zadne uloziste.',
                'Saved games will not last: this browser gives the page no storage.'],
    mayClear: ['Prohlizec smi ulozene hry smazat; uschovej si je tlacitkem "vyvezt hry".',
               'The browser may clear the saved games; keep a copy with "export saves".'],
    otherTab: ['VANT 02 uz je otevreny v jine karte tohoto prohlizece.',
               'VANT 02 is already open in another tab of this browser.'],
    mute: ['ztlumit', 'mute'],
    unmute: ['zvuk', 'sound on'],
    full: ['cela obrazovka', 'full screen'],
    again: ['hrat znovu', 'play again'],
    reset: ['smazat ulozene hry', 'reset saved games'],
    resetAsk: ['Smazat ulozene hry a nastaveni (KVOL2.SAV, NAS.DAT)?',
               'Delete the saved games and settings (KVOL2.SAV, NAS.DAT)?'],
    exportSaves: ['vyvezt hry', 'export saves'],
    importSaves: ['dovezt hry', 'import saves'],
    nothingSaved: ['Zatim neni co vyvezt: zadna ulozena hra ani nastaveni.',
                   'Nothing to export yet: no saved game and no settings.'],
    notSaves: ['Tohle neni soubor s ulozenymi hrami VANT 02.',
               'This is not a file of VANT 02 saved games.'],
    importFailed: ['Nic jsem nenahradil: ', 'Nothing was replaced: '],
    importAsk: ['Nahradit ulozene hry a nastaveni temi ze souboru (%s)?',
                'Replace the saved games and settings with those of the file (%s)?'],
    imported: ['Ulozene hry jsou nahrane.', 'The saved games are imported.'],
    loading: ['Nahravam', 'Loading'],
    keys: ['klavesy', 'keys'],
    type: ['psat', 'type'],
    typeHere: ['sem pis', 'type here'],
    language: ['English', 'cesky'],  // the switch names the other language
    helpTitle: ['Ovladani', 'Controls'],
    helpClose: ['Zavre to kterakoli klavesa nebo klepnuti.', 'Any key or tap closes this.'],
    helpKeys: [
      ['Sipky: pohyb a volba v nabidce', 'Mezernik: bomba', 'Enter: potvrzeni',
       'Esc: zpet, ve hre harakiri', 'F1: klavesy hry, F2: ulozit, F3: nahrat',
       'C: kod, Q: konec hry', 'Home, End: pomaleji, rychleji', '+, -: zvuk zapnout, vypnout',
       'Pause: pauza'],
      ['Arrows: walk, and choose in the menu', 'Space: bomb', 'Enter: confirm',
       'Esc: back, in play harakiri', 'F1: the game\'s keys, F2: save, F3: load',
       'C: code, Q: end the game', 'Home, End: slower, faster', '+, -: sound on, off',
       'Pause: pause']],
    helpTouch: [
      ['Krizek vlevo nebo dole: sipky (drzeni opakuje)', 'Mezernik: bomba',
       'Enter: potvrzeni, Esc: zpet', '"klavesy": ostatni klavesy a cislice',
       '"psat": klavesnice zarizeni', 'Gamepad: krizek a packa sipky, A mezernik, ' +
       'B a Start Enter, X F1, Y F2'],
      ['The pad: the arrows (held, they repeat)', 'Space: bomb', 'Enter: confirm, Esc: back',
       '"keys": the other keys and the digits', '"type": the device\'s keyboard',
       'Gamepad: D-pad and stick arrows, A Space, B and Start Enter, X F1, Y F2']],
  };
  const languages = ['cs', 'en'];
  // The page chose it before the program came (index.html), to fetch the
  // English files beside the program's.
  let language = vantLanguage;
  const column = () => languages.indexOf(language);
  return {
    language: () => language,
    text: (key) => table[key][column()],
    // The other language, remembered for the next visit; the page reloads in it.
    switchLanguage() {
      language = languages[(column() + 1) % languages.length];
      try { localStorage.setItem('vant02-lang', language); } catch (e) { /* kept for this visit */ }
      const url = new URL(location.href);
      url.searchParams.delete('lang');
      location.replace(url);
    },
    // The program's arguments: Czech is its own language and needs none.
    programArguments: () => (language === 'cs' ? [] : ['--lang', language]),
  };
})();
Module.arguments = Module.vantText.programArguments();
