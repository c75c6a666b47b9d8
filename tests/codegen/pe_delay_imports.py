"""The delay imports of a PE32 exe, read from the file itself: objdump lists none.

Two forms are read: the Delay Import Directory of the optional header (what most linkers
write), and the descriptors that GNU ld links from dlltool's delay-import libraries without
naming them in that directory, found by their shape: the RVA attribute, a DLL name, and a
name table of ordinals or hint/name entries."""
import re
import struct

_DLL_NAME = re.compile(rb'[A-Za-z0-9_.-]+\.dll', re.I)
_FUNCTION_NAME = re.compile(rb'[A-Za-z_?@$][A-Za-z0-9_?@$]*')
_DESCRIPTOR = struct.Struct('<8I')  # attributes, DLL name, module handle, IAT, INT, ...
_DELAY_DIRECTORY = 13


class _Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b'MZ':
            raise ValueError('not an exe')
        pe = struct.unpack_from('<I', data, 0x3C)[0]
        if data[pe:pe + 4] != b'PE\0\0':
            raise ValueError('not a PE file')
        sections, optional_size = struct.unpack_from('<2xH12xH', data, pe + 4)
        optional = pe + 24
        if struct.unpack_from('<H', data, optional)[0] != 0x10B:
            raise ValueError('not a PE32 exe')
        self.image_base, = struct.unpack_from('<I', data, optional + 28)
        self.size_of_image, = struct.unpack_from('<I', data, optional + 56)
        directories, = struct.unpack_from('<I', data, optional + 92)
        self.directories = [struct.unpack_from('<2I', data, optional + 96 + 8 * index)
                            for index in range(directories)]
        self.sections = []
        for index in range(sections):
            at = optional + optional_size + 40 * index
            virtual_size, rva, raw_size, raw = struct.unpack_from('<4I', data, at + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw, raw_size))

    def offset(self, rva):
        """The file offset of an RVA, or None where the file holds no byte of it."""
        for start, size, raw, raw_size in self.sections:
            if start <= rva < start + size and rva - start < raw_size:
                return raw + rva - start
        return None

    def dword(self, rva):
        at = self.offset(rva)
        if at is None or at + 4 > len(self.data):
            return None
        return struct.unpack_from('<I', self.data, at)[0]

    def string(self, rva, pattern):
        at = self.offset(rva)
        if at is None:
            return None
        end = self.data.find(b'\0', at, at + 256)
        if end < 0:
            return None
        text = self.data[at:end]
        return text.decode('ascii') if pattern.fullmatch(text) else None

    def functions(self, name_table):
        """The names ("#N" for an ordinal) of a delay import's name table, or None if the
        table is not one."""
        names = []
        for index in range(4096):
            entry = self.dword(name_table + 4 * index)
            if entry is None:
                return None
            if entry == 0:
                return names or None
            if entry & 0x80000000:
                names.append(f'#{entry & 0xFFFF}')
                continue
            name = self.string(entry + 2, _FUNCTION_NAME)
            if name is None:
                return None
            names.append(name)
        return None

    def descriptor(self, fields):
        """[(dll, function)] of one descriptor, or None if the fields make none."""
        attributes, name, module, iat, int_ = fields[:5]
        if attributes & ~1:
            return None
        if not attributes:  # an old descriptor of virtual addresses
            name, module, iat, int_ = (value - self.image_base for value in
                                       (name, module, iat, int_))
        if not all(0 < value < self.size_of_image for value in (name, module, iat, int_)):
            return None
        dll = self.string(name, _DLL_NAME)
        functions = self.functions(int_) if dll else None
        if not functions:
            return None
        return [(dll.lower(), function) for function in functions]


def delay_imports(path):
    """[(dll, function)], the DLL in lower case and an import by ordinal as "#N"."""
    with open(path, 'rb') as f:
        image = _Image(f.read())
    found = []
    if len(image.directories) > _DELAY_DIRECTORY and image.directories[_DELAY_DIRECTORY][0]:
        rva = image.directories[_DELAY_DIRECTORY][0]
        while True:
            at = image.offset(rva)
            if at is None:
                break
            fields = _DESCRIPTOR.unpack_from(image.data, at)
            if not any(fields):
                break
            found += image.descriptor(fields) or []
            rva += _DESCRIPTOR.size
        return found
    # GNU ld: descriptors with the RVA attribute anywhere in the file's sections.
    for start, _, raw, raw_size in image.sections:
        for at in range(raw, raw + raw_size - _DESCRIPTOR.size + 1, 4):
            if image.data[at:at + 4] != b'\1\0\0\0':
                continue
            found += image.descriptor(_DESCRIPTOR.unpack_from(image.data, at)) or []
    return found
