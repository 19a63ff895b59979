#!/usr/bin/env python3
"""Holds the translations to the sources.

lupdate extracts every source text of the front ends afresh; each must be in
every .ts file with a finished translation that keeps its place markers
(%1..%99, once each as in the source) and its mnemonic (one & where the
source has one, none where it has none), and no mnemonic may take a key
that another entry of the same menu or window already has unless the
English shares it too. A .ts entry that no source has any more is stale.

  check_translations.py --lupdate LUPDATE --sources LIST TS...
  check_translations.py --self-test --lupdate LUPDATE --sources LIST TS
"""
import argparse
import copy
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MARKER = re.compile(r'%(\d{1,2})')


def mnemonics(text):
    """The letters after a single &, lower-cased ("&&" is a plain &)."""
    found = []
    i = 0
    while i < len(text):
        if text[i] == '&':
            if i + 1 < len(text) and text[i + 1] == '&':
                i += 2
                continue
            if i + 1 < len(text):
                found.append(text[i + 1].lower())
        i += 1
    return found


def messages(root):
    """(context, source, comment) -> the <message> element."""
    found = {}
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            key = (name, message.findtext('source') or '', message.findtext('comment') or '')
            found[key] = message
    return found


def translation_of(message):
    element = message.find('translation')
    if element is None:
        return None, None
    forms = element.findall('numerusform')
    text = ''.join(f.text or '' for f in forms) if forms else (element.text or '')
    return text, element.get('type')


def ui_groups(ui_file):
    """The sets of texts whose mnemonics share one keyboard: each menu's
    actions, the menu bar's menus, and every other text of the form."""
    root = ET.parse(ui_file).getroot()
    context = root.findtext('class')
    actions = {}
    for action in root.iter('action'):
        text = action.find("property[@name='text']/string")
        if text is not None:
            actions[action.get('name')] = text.text or ''
    groups = []
    menu_titles = []
    in_menus = set()
    for menu in root.iter('widget'):
        if menu.get('class') != 'QMenu':
            continue
        title = menu.find("property[@name='title']/string")
        if title is not None:
            menu_titles.append(title.text or '')
            in_menus.add(id(title))
        groups.append([actions[a.get('name')] for a in menu.findall('addaction') if a.get('name') in actions])
    groups.append(menu_titles)
    action_strings = {id(s) for a in root.iter('action') for s in a.iter('string')}
    others = [s.text or '' for s in root.iter('string')
              if id(s) not in in_menus and id(s) not in action_strings and s.get('notr') != 'true']
    groups.append(others)
    return context, [g for g in groups if g]


class Check:
    def __init__(self, lupdate, sources):
        self.sources = sources
        with tempfile.TemporaryDirectory() as scratch:
            fresh = os.path.join(scratch, 'fresh.ts')
            subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-ui-lines', '-no-obsolete', *sources,
                            '-ts', fresh], check=True)
            self.fresh = messages(ET.parse(fresh).getroot())
        self.ui = [ui_groups(f) for f in sources if f.endswith('.ui')]

    def problems(self, ts_root, ts_name):
        said = []
        have = messages(ts_root)
        translated = {}
        for key in sorted(self.fresh):
            context, source, _ = key
            where = f'{ts_name}: [{context}] "{source}"'
            message = have.get(key)
            if message is None:
                said.append(f'{where}: has no translation (build the cartwerk_lupdate target, then translate it)')
                continue
            text, kind = translation_of(message)
            if kind in ('unfinished', 'obsolete', 'vanished'):
                said.append(f'{where}: is marked {kind}')
                continue
            if not text:
                said.append(f'{where}: its translation is empty')
                continue
            translated[key] = text
            if sorted(MARKER.findall(source)) != sorted(MARKER.findall(text)):
                said.append(f'{where}: the translation "{text}" keeps other place markers than %'
                            + ', %'.join(sorted(set(MARKER.findall(source)))))
            wanted = len(mnemonics(source))
            got = len(mnemonics(text))
            if wanted != got:
                said.append(f'{where}: the translation "{text}" has {got} mnemonics, the source {wanted}')
        for key in sorted(set(have) - set(self.fresh)):
            said.append(f'{ts_name}: [{key[0]}] "{key[1]}": no source has it any more (stale)')
        said += self.doubled_mnemonics(translated, ts_name)
        return said

    def doubled_mnemonics(self, translated, ts_name):
        said = []
        groups = []
        in_forms = set()
        for context, form_groups in self.ui:
            for group in form_groups:
                groups.append((context, group))
                in_forms.update((context, text) for text in group)
        # The texts of the code, one group a context.
        code = {}
        for (context, source, _) in self.fresh:
            if (context, source) not in in_forms:
                code.setdefault(context, []).append(source)
        groups += list(code.items())
        for context, group in groups:
            keys = {}
            for source in dict.fromkeys(group):
                text = next((t for (c, s, _), t in translated.items() if c == context and s == source), None)
                english = mnemonics(source)
                german = mnemonics(text) if text is not None else []
                if len(english) != 1 or len(german) != 1:
                    continue
                other = keys.get(german[0])
                if other is not None and mnemonics(other[0])[0] != english[0]:
                    said.append(f'{ts_name}: [{context}] "{other[1]}" and "{text}" both take Alt+{german[0].upper()}')
                keys.setdefault(german[0], (source, text))
        return said


def self_test(check, ts_file):
    """Every kind of fault, made in a copy of the real file, is found."""
    tree = ET.parse(ts_file)
    base = tree.getroot()

    def first(predicate):
        for key, message in messages(base).items():
            if predicate(key[1], translation_of(message)[0] or ''):
                return key
        raise SystemExit('self-test: no entry fits a case')

    def edit(key, change):
        root = copy.deepcopy(base)
        message = messages(root)[key]
        change(root, message)
        return root

    def set_text(text):
        return lambda root, message: setattr(message.find('translation'), 'text', text)

    marked = first(lambda s, t: '%1' in s)
    mnemonic = first(lambda s, t: len(mnemonics(s)) == 1)
    # Two actions of one menu: the second is given the first one's key.
    menu = next(g for c, groups in check.ui for g in groups if len(g) > 1 and all(len(mnemonics(t)) == 1 for t in g))
    menu_context = next(c for c, groups in check.ui if menu in groups)
    one, two = menu[0], menu[1]
    one_key = (menu_context, one, '')
    two_key = (menu_context, two, '')
    one_text = translation_of(messages(base)[one_key])[0]
    two_text = translation_of(messages(base)[two_key])[0]
    taken = mnemonics(one_text)[0]
    stolen = two_text.replace('&', '')
    at = stolen.lower().find(taken)
    stolen = (stolen[:at] + '&' + stolen[at:]) if at >= 0 else '&' + taken + stolen

    def drop(root, message):
        for context in root.iter('context'):
            if message in list(context):
                context.remove(message)

    def mark(kind):
        return lambda root, message: message.find('translation').set('type', kind)

    def stale(root, message):
        extra = copy.deepcopy(message)
        extra.find('source').text = 'A text no source has'
        next(root.iter('context')).append(extra)

    cases = [
        ('a source text left out', marked, drop, 'has no translation'),
        ('an empty translation', marked, set_text(''), 'translation is empty'),
        ('an unfinished translation', marked, mark('unfinished'), 'marked unfinished'),
        ('an obsolete translation', marked, mark('obsolete'), 'marked obsolete'),
        ('a place marker lost', marked, set_text('ohne Marke'), 'other place markers'),
        ('a place marker added', marked,
         lambda r, m: setattr(m.find('translation'), 'text', translation_of(m)[0] + ' %9'), 'other place markers'),
        ('a mnemonic lost', mnemonic,
         lambda r, m: setattr(m.find('translation'), 'text', translation_of(m)[0].replace('&', '')), 'has 0 mnemonics'),
        ('a mnemonic doubled in one text', mnemonic,
         lambda r, m: setattr(m.find('translation'), 'text', '&X' + translation_of(m)[0]), 'has 2 mnemonics'),
        ('one key for two entries of a menu', two_key, set_text(stolen), f'both take Alt+{taken.upper()}'),
        ('an entry no source has', marked, stale, 'stale'),
    ]
    failed = 0
    clean = check.problems(base, 'the real file')
    if clean:
        print('self-test: the real file is not clean:', *clean, sep='\n  ')
        failed += 1
    for name, key, change, expected in cases:
        found = check.problems(edit(key, change), name)
        if not any(expected in line for line in found):
            print(f'self-test: {name}: not found (wanted "{expected}"), said:', *found, sep='\n  ')
            failed += 1
        else:
            print(f'self-test: {name}: found')
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--sources', required=True, help='a file naming one source a line')
    parser.add_argument('--self-test', action='store_true')
    parser.add_argument('ts', nargs='+')
    arguments = parser.parse_args()
    with open(arguments.sources, encoding='utf-8') as listing:
        sources = [line.strip() for line in listing if line.strip()]
    check = Check(arguments.lupdate, sources)
    if arguments.self_test:
        return self_test(check, arguments.ts[0])
    said = []
    for ts_file in arguments.ts:
        said += check.problems(ET.parse(ts_file).getroot(), os.path.basename(ts_file))
    for line in said:
        print(line)
    print(f'{len(check.fresh)} source texts, {len(arguments.ts)} translation file(s), {len(said)} problem(s)')
    return 1 if said else 0


if __name__ == '__main__':
    sys.exit(main())
