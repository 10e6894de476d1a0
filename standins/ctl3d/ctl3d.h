// The 3-D control calls every program with dialogs makes. On Win32 the system
// already draws dialogs in relief, so these only keep the bookkeeping honest.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

BOOL WINAPI Ctl3dRegister(HINSTANCE instance);
BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance);
BOOL WINAPI Ctl3dUnregister(HINSTANCE instance);
BOOL WINAPI Ctl3dColorChange(void);
// How many instances are registered now; for tests.
int WINAPI Ctl3dRegisteredCount(void);

#ifdef __cplusplus
}
#endif

// Registers on construction and unregisters on every way out of a program.
class Ctl3dSession {
public:
    explicit Ctl3dSession(HINSTANCE instance) : instance_(instance) {
        Ctl3dRegister(instance_);
        Ctl3dAutoSubclass(instance_);
    }
    ~Ctl3dSession() { Ctl3dUnregister(instance_); }
    Ctl3dSession(const Ctl3dSession&) = delete;
    Ctl3dSession& operator=(const Ctl3dSession&) = delete;

private:
    HINSTANCE instance_;
};
