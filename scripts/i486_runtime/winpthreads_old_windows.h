/* Included first into every source of winpthreads when build_i486_runtime.sh builds it, so that
   the library loads on Windows 95 and NT 4.0: the kernel32 functions those systems lack are
   looked up when called, with a fallback that keeps what winpthreads does with them.
   (GetTickCount64 is left out by building for _WIN32_WINNT 0x0400: winpthreads then uses the
   performance counter.) The assembler sources see none of it.

   The thread-detach TLS callback, in which winpthreads frees what it keeps for a thread it did
   not start, may not be called by 95, 98 and ME: there that is kept until the process ends.
   The threads winpthreads starts free theirs as they end, without the callback.

   VARNOK_WINPTHREADS_FORCE_FALLBACKS, for a test build only: every function is taken as missing,
   as on Windows 95, so that the fallbacks run under a later system. */
#if !defined(VARNOK_WINPTHREADS_OLD_WINDOWS_H) && !defined(__ASSEMBLER__)
#define VARNOK_WINPTHREADS_OLD_WINDOWS_H

#include <windows.h>

static FARPROC varnok_kernel32_function(const char *name)
{
#ifdef VARNOK_WINPTHREADS_FORCE_FALLBACKS
  (void)name;
  return NULL;
#else
  return GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
#endif
}

/* The condition variables (cond.c, the only user of critical sections in winpthreads) try a
   lock while holding another, in the opposite order to pthread_cond_signal and
   pthread_cond_broadcast, and back off when the try fails: pthread_cond_wait,
   pthread_cond_timedwait and pthread_cond_destroy. A try that waited instead could deadlock a
   waiter against a signal sent after the mutex was unlocked. 95, 98 and ME have no
   TryEnterCriticalSection; there every critical section of winpthreads is a lock of our own, in
   the critical section's own storage, whose try never waits: a count of the owner and the
   threads waiting for it (XADD and CMPXCHG, which the i486 has), and a semaphore that hands the
   lock to the next waiter. Where the semaphore cannot be made, a waiter polls. Whether a section
   is the system's or ours is decided once for the process, before the first section is made. */
typedef struct
{
  volatile LONG users; /* the owner and the threads waiting for it */
  volatile DWORD owner; /* its thread's identifier, 0 while free */
  LONG recursion;
  HANDLE turn; /* released once for each waiter the owner hands the lock to */
} varnok_lock;

typedef char varnok_lock_fits_in_a_critical_section[sizeof(varnok_lock) <= sizeof(CRITICAL_SECTION)
                                                        ? 1
                                                        : -1];

typedef BOOL(WINAPI * varnok_try_enter_t)(LPCRITICAL_SECTION);

/* The system's TryEnterCriticalSection, or null where every section is a lock of our own. */
static varnok_try_enter_t varnok_system_try_enter(void)
{
  static volatile LONG asked;
  static varnok_try_enter_t system_try_enter;
  if (!asked)
    {
      system_try_enter =
          (varnok_try_enter_t)(void *)varnok_kernel32_function("TryEnterCriticalSection");
      __sync_synchronize();
      asked = 1;
    }
  return system_try_enter;
}

static int varnok_own_locks(void)
{
  return varnok_system_try_enter() == NULL;
}

static void WINAPI varnok_InitializeCriticalSection(LPCRITICAL_SECTION section)
{
  varnok_lock *lock = (varnok_lock *)section;
  if (!varnok_own_locks())
    {
      InitializeCriticalSection(section);
      return;
    }
  lock->users = 0;
  lock->owner = 0;
  lock->recursion = 0;
  lock->turn = CreateSemaphoreA(NULL, 0, 0x7fffffff, NULL);
}

static void WINAPI varnok_DeleteCriticalSection(LPCRITICAL_SECTION section)
{
  varnok_lock *lock = (varnok_lock *)section;
  if (!varnok_own_locks())
    {
      DeleteCriticalSection(section);
      return;
    }
  if (lock->turn)
    CloseHandle(lock->turn);
  lock->turn = NULL;
}

/* Takes the lock if it is free or already this thread's; never waits. */
static BOOL varnok_lock_try(varnok_lock *lock, DWORD self)
{
  if (lock->owner == self)
    {
      ++lock->recursion;
      return TRUE;
    }
  if (!__sync_bool_compare_and_swap(&lock->users, 0, 1))
    return FALSE;
  lock->owner = self;
  lock->recursion = 1;
  return TRUE;
}

static BOOL WINAPI varnok_TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
  const varnok_try_enter_t system_try_enter = varnok_system_try_enter();
  if (system_try_enter)
    return system_try_enter(section);
  return varnok_lock_try((varnok_lock *)section, GetCurrentThreadId());
}

static void WINAPI varnok_EnterCriticalSection(LPCRITICAL_SECTION section)
{
  varnok_lock *lock = (varnok_lock *)section;
  const DWORD self = GetCurrentThreadId();
  if (!varnok_own_locks())
    {
      EnterCriticalSection(section);
      return;
    }
  if (varnok_lock_try(lock, self))
    return;
  if (lock->turn)
    {
      /* Counted among the users; the owner that leaves while others wait hands it over. */
      if (__sync_fetch_and_add(&lock->users, 1) != 0)
        WaitForSingleObject(lock->turn, INFINITE);
    }
  else
    {
      while (!__sync_bool_compare_and_swap(&lock->users, 0, 1))
        Sleep(1);
    }
  lock->owner = self;
  lock->recursion = 1;
}

static void WINAPI varnok_LeaveCriticalSection(LPCRITICAL_SECTION section)
{
  varnok_lock *lock = (varnok_lock *)section;
  if (!varnok_own_locks())
    {
      LeaveCriticalSection(section);
      return;
    }
  if (--lock->recursion > 0)
    return;
  lock->owner = 0;
  if (!lock->turn)
    __sync_lock_release(&lock->users);
  else if (__sync_sub_and_fetch(&lock->users, 1) > 0)
    ReleaseSemaphore(lock->turn, 1, NULL);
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

#define InitializeCriticalSection varnok_InitializeCriticalSection
#define DeleteCriticalSection varnok_DeleteCriticalSection
#define EnterCriticalSection varnok_EnterCriticalSection
#define LeaveCriticalSection varnok_LeaveCriticalSection
#define TryEnterCriticalSection varnok_TryEnterCriticalSection
#define GetHandleInformation varnok_GetHandleInformation
#define GetProcessAffinityMask varnok_GetProcessAffinityMask
#define SetProcessAffinityMask varnok_SetProcessAffinityMask
#define IsDebuggerPresent varnok_IsDebuggerPresent
#define AddVectoredExceptionHandler varnok_AddVectoredExceptionHandler
#define RemoveVectoredExceptionHandler varnok_RemoveVectoredExceptionHandler

#endif
