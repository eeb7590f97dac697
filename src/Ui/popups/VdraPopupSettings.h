#pragma once

#include "Util/ConfigFile.h"

// The settings of the slide-in popups (popup_config.ini): per event whether its popup shows and
// the answer it gives when the user does not answer. One process-wide store, loaded when the main
// frame is made; GUI thread only.

// The store; LoadPopupSettings must have run.
util::ConfigFile& popupSettings();

// Loads popup_config.ini; when it gives none of the popups' keys (it is missing, unreadable or
// empty), stores the defaults beside whatever else it holds and saves it. A file that cannot be
// written keeps the defaults in memory alone.
void LoadPopupSettings();

// Frees the store (at exit, after the popups that read it have gone); a later use loads it again.
void FreePopupSettings();
