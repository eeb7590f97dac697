#pragma once

#include <filesystem>

namespace Vdra {

// Starts the engine before any window exists: lays the shipped default files into the install
// root where they are missing, reads the proxy settings of proxy_config.ini,
// starts the updater, creates the engine's tasks and starts them.
void startEngine();

// Tells the main window that shut-down began (releasing any task that waits on it), then stops
// every task (queued messages are released; returns once every task thread has ended)
// and deletes them.
void shutdownEngine();

// Starts the updater that lies beside the running program, by its absolute path, hidden,
// without waiting for it and without a command interpreter. Returns false when it could not be started
// (nobody reports it).
bool startUpdater();

// Reads proxy_config.ini (`file`) into the process's proxy settings: proxyconfig is the mode,
// proxyserver the host (the text after its first "//"), proxyport the port.
void loadProxySettings(const std::filesystem::path& file);

// Creates the engine's tasks in their start-up order (each registers itself by name).
void createEngineTasks();

}  // namespace Vdra
