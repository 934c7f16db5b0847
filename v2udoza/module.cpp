// The module itself: its entry point lives in registration.cpp, which the export pulls in from the stages.
#include "ruk.h"

extern "C" int RUK_CALL ruk_pluginModuleInit(ruk_context* ctx);

// Referenced here so that the linker takes the entry point out of the archive.
[[maybe_unused]] static const auto entryPoint = &ruk_pluginModuleInit;
