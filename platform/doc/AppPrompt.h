#pragma once
// The prompt of the running application, for code that was not handed one. The application object
// lives in the window layer, so it installs a hook here that finds its prompt; without an
// application (code run outside the program, as in tools and fuzz targets) a prompt that writes
// messages to the error stream and refuses every question stands in.
#include "platform/doc/IUserPrompt.h"

// The current application's prompt, or null when there is no application object.
using AppPromptHook = IUserPrompt* (*)();

// Installs the hook and returns the one it replaces (null at first).
AppPromptHook AfxSetAppPromptHook(AppPromptHook hook);

// The prompt the hook finds, else the error-stream prompt.
IUserPrompt& AfxGetPrompt();
