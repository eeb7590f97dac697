#pragma once

#include "Util/ConfigFile.h"

// The settings of the slide-in popups (popup_config.ini): per event whether its popup shows and
// the answer it gives when the user does not answer. One process-wide store, loaded when the main
// frame is made; GUI thread only.

// The store; LoadPopupSettings must have run.
util::ConfigFile& popupSettings();

// Loads popup_config.ini; when the file does not exist, stores the defaults and saves it.
void LoadPopupSettings();

// Frees the store (at exit, after the popups that read it have gone); a later use loads it again.
void FreePopupSettings();
