/* Included first into every source of winpthreads when build_i486_runtime.sh builds it, so that
   the library loads on Windows 95 and NT 4.0: the kernel32 functions those systems lack are
   looked up when called, with a fallback that keeps what winpthreads does with them.
   (GetTickCount64 is left out by building for _WIN32_WINNT 0x0400: winpthreads then uses the
   performance counter.) The assembler sources see none of it. */
#if !defined(VARNOK_WINPTHREADS_OLD_WINDOWS_H) && !defined(__ASSEMBLER__)
#define VARNOK_WINPTHREADS_OLD_WINDOWS_H

#include <windows.h>

static FARPROC varnok_kernel32_function(const char *name)
{
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
}

/* Only pthread_cond_destroy tries the lock: where that is missing, it waits for it instead. */
static BOOL WINAPI varnok_TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
  typedef BOOL(WINAPI * try_enter_t)(LPCRITICAL_SECTION);
  try_enter_t try_enter = (try_enter_t)(void *)varnok_kernel32_function("TryEnterCriticalSection");
  if (try_enter)
    return try_enter(section);
  EnterCriticalSection(section);
  return TRUE;
}

static BOOL WINAPI varnok_IsDebuggerPresent(void)
{
  typedef BOOL(WINAPI * is_debugger_present_t)(void);
  is_debugger_present_t is_present =
      (is_debugger_present_t)(void *)varnok_kernel32_function("IsDebuggerPresent");
  return is_present ? is_present() : FALSE;
}

/* The handler only names threads for a debugger; without vectored handlers no thread is named. */
static PVOID WINAPI varnok_AddVectoredExceptionHandler(ULONG first,
                                                       PVECTORED_EXCEPTION_HANDLER handler)
{
  typedef PVOID(WINAPI * add_handler_t)(ULONG, PVECTORED_EXCEPTION_HANDLER);
  add_handler_t add =
      (add_handler_t)(void *)varnok_kernel32_function("AddVectoredExceptionHandler");
  return add ? add(first, handler) : NULL;
}

static ULONG WINAPI varnok_RemoveVectoredExceptionHandler(PVOID handle)
{
  typedef ULONG(WINAPI * remove_handler_t)(PVOID);
  remove_handler_t remove =
      (remove_handler_t)(void *)varnok_kernel32_function("RemoveVectoredExceptionHandler");
  return remove ? remove(handle) : 0;
}

/* Windows 95, 98 and ME keep no handle flags: a handle is taken as it is. */
static BOOL WINAPI varnok_GetHandleInformation(HANDLE handle, LPDWORD flags)
{
  typedef BOOL(WINAPI * get_information_t)(HANDLE, LPDWORD);
  get_information_t get =
      (get_information_t)(void *)varnok_kernel32_function("GetHandleInformation");
  if (get && get(handle, flags))
    return TRUE;
  if (get && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
    return FALSE;
  *flags = 0;
  return handle != NULL;
}

/* Windows 95, 98 and ME run on one processor. */
static BOOL WINAPI varnok_GetProcessAffinityMask(HANDLE process, PDWORD_PTR process_mask,
                                                 PDWORD_PTR system_mask)
{
  typedef BOOL(WINAPI * get_mask_t)(HANDLE, PDWORD_PTR, PDWORD_PTR);
  get_mask_t get = (get_mask_t)(void *)varnok_kernel32_function("GetProcessAffinityMask");
  if (get)
    return get(process, process_mask, system_mask);
  *process_mask = *system_mask = 1;
  return TRUE;
}

static BOOL WINAPI varnok_SetProcessAffinityMask(HANDLE process, DWORD_PTR mask)
{
  typedef BOOL(WINAPI * set_mask_t)(HANDLE, DWORD_PTR);
  set_mask_t set = (set_mask_t)(void *)varnok_kernel32_function("SetProcessAffinityMask");
  if (set)
    return set(process, mask);
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

#define TryEnterCriticalSection varnok_TryEnterCriticalSection
#define GetHandleInformation varnok_GetHandleInformation
#define GetProcessAffinityMask varnok_GetProcessAffinityMask
#define SetProcessAffinityMask varnok_SetProcessAffinityMask
#define IsDebuggerPresent varnok_IsDebuggerPresent
#define AddVectoredExceptionHandler varnok_AddVectoredExceptionHandler
#define RemoveVectoredExceptionHandler varnok_RemoveVectoredExceptionHandler

#endif
