#!/usr/bin/python3
"""Independent check of a resource update, with Debian's pefile.

Usage: pe_compare.py ORIGINAL UPDATED [TYPE/NAME/LANG=FILE | TYPE/NAME/LANG=-]...
Each argument names an entry the update staged (FILE holds its bytes) or
deleted (-). Prints one line per problem and exits 1 when there is any:
new pefile warnings, staged entries not holding their bytes, other resources
or other sections' data changed, a wrong checksum, overlay or COFF symbol
table not kept, a certificate directory left behind.
"""
import sys
import pefile

problems = []


def load(path):
    pe = pefile.PE(path)
    return pe, open(path, 'rb').read()


def key_of(entry):
    return str(entry.name) if entry.name is not None else str(entry.id)


def resources(pe):
    out = {}
    if not hasattr(pe, 'DIRECTORY_ENTRY_RESOURCE'):
        return out
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for n in t.directory.entries:
            for l in n.directory.entries:
                d = l.data.struct
                out[(key_of(t), key_of(n), str(l.id))] = pe.get_data(d.OffsetToData, d.Size)
    return out


def resource_section(pe):
    rva = pe.OPTIONAL_HEADER.DATA_DIRECTORY[2].VirtualAddress
    for s in pe.sections:
        if rva and s.contains_rva(rva):
            return s
    return None


def overlay(pe, data):
    start = pe.get_overlay_data_start_offset()
    if start is None:
        return b''
    body = data[start:]
    dirs = pe.OPTIONAL_HEADER.DATA_DIRECTORY
    if len(dirs) > 4 and dirs[4].Size:
        cut = dirs[4].VirtualAddress - start
        if 0 <= cut <= len(body):
            body = body[:cut] + body[cut + dirs[4].Size:]
    return body


def symbols(pe, data):
    ptr = pe.FILE_HEADER.PointerToSymbolTable
    if not ptr:
        return None
    end = ptr + pe.FILE_HEADER.NumberOfSymbols * 18
    strings = int.from_bytes(data[end:end + 4], 'little')
    return data[ptr:end + strings]


before, before_data = load(sys.argv[1])
after, after_data = load(sys.argv[2])
expected = {}
for arg in sys.argv[3:]:
    key, _, source = arg.partition('=')
    expected[tuple(key.split('/'))] = None if source == '-' else open(source, 'rb').read()

for w in set(after.get_warnings()) - set(before.get_warnings()):
    problems.append('new warning: ' + w)

old, new = resources(before), resources(after)
for key, data in expected.items():
    if data is None:
        if key in new:
            problems.append('deleted entry still present: %s' % (key,))
    elif new.get(key) != data:
        problems.append('staged entry %s does not hold its bytes' % (key,))
for key, data in old.items():
    if key not in expected and new.get(key) != data:
        problems.append('entry %s changed or lost' % (key,))
for key in new:
    if key not in expected and key not in old:
        problems.append('unexpected entry %s' % (key,))

old_rsrc = resource_section(before)
after_by_name = {}
for s in after.sections:
    after_by_name.setdefault(s.Name, []).append(s)
for s in before.sections:
    if old_rsrc is not None and s.Name == old_rsrc.Name and s.VirtualAddress == old_rsrc.VirtualAddress:
        continue
    matches = [a for a in after_by_name.get(s.Name, []) if a.get_data() == s.get_data()]
    if not matches:
        problems.append('section %r data changed' % s.Name)

rva = after.OPTIONAL_HEADER.DATA_DIRECTORY[2].VirtualAddress
if new and not any(s.VirtualAddress == rva for s in after.sections):
    problems.append('resource directory not at the start of its section')

if before.OPTIONAL_HEADER.CheckSum and after.OPTIONAL_HEADER.CheckSum != after.generate_checksum():
    problems.append('checksum %#x, should be %#x' % (after.OPTIONAL_HEADER.CheckSum, after.generate_checksum()))

if overlay(before, before_data) != overlay(after, after_data):
    problems.append('overlay not kept')
if symbols(before, before_data) != symbols(after, after_data):
    problems.append('COFF symbol table not kept')
dirs = after.OPTIONAL_HEADER.DATA_DIRECTORY
if len(dirs) > 4 and (dirs[4].VirtualAddress or dirs[4].Size):
    problems.append('certificate directory left')
last_end = max(s.VirtualAddress + max(s.Misc_VirtualSize, s.SizeOfRawData) for s in after.sections)
align = after.OPTIONAL_HEADER.SectionAlignment
if after.OPTIONAL_HEADER.SizeOfImage != (last_end + align - 1) // align * align:
    problems.append('SizeOfImage %#x wrong' % after.OPTIONAL_HEADER.SizeOfImage)

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
