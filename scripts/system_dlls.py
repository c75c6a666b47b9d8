"""The system DLLs a product exe may import: every Windows the program runs on has them in its
system directory (msvcrt.dll on Windows 95 from Internet Explorer 4 on)."""

SYSTEM_DLLS = frozenset({'kernel32.dll', 'user32.dll', 'gdi32.dll', 'shell32.dll', 'comctl32.dll',
                         'msvcrt.dll', 'advapi32.dll'})
