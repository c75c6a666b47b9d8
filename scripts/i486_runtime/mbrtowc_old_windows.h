/* Included first into the mingw-w64 C runtime's mbrtowc.c when build_i486_runtime.sh builds it:
   IsDBCSLeadByteEx, which the conversion of a double-byte locale's characters asks, is looked
   up when called rather than imported, since no source at hand settles that the kernel32 of
   Windows 95 exports it. Where it is missing, IsDBCSLeadByte, which every Windows has, answers
   for the system's ANSI code page; a lead byte of another double-byte code page is then taken
   as a character of its own (which the conversion finds invalid). A single-byte locale, as the
   program's, never asks. */
#ifndef VARNOK_MBRTOWC_OLD_WINDOWS_H
#define VARNOK_MBRTOWC_OLD_WINDOWS_H

#include <windows.h>

static BOOL WINAPI varnok_IsDBCSLeadByteEx(UINT code_page, BYTE byte)
{
  typedef BOOL(WINAPI * is_lead_byte_t)(UINT, BYTE);
  static volatile LONG asked;
  static is_lead_byte_t is_lead_byte;
  if (!asked)
    {
      is_lead_byte = (is_lead_byte_t)(void *)GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                            "IsDBCSLeadByteEx");
      __sync_synchronize();
      asked = 1;
    }
  if (is_lead_byte)
    return is_lead_byte(code_page, byte);
  if (code_page == CP_ACP || code_page == GetACP())
    return IsDBCSLeadByte(byte);
  return FALSE;
}

#define IsDBCSLeadByteEx varnok_IsDBCSLeadByteEx

#endif
