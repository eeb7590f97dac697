// vindara-service: the reference online service. Opens (and migrates) the database, listens,
// and serves until SIGINT or SIGTERM.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <system_error>
#include <thread>

#include "Migrations.h"
#include "detail/ServiceLog.h"
#include "detail/ServiceOptions.h"
#include "detail/SearchCache.h"
#include "ServiceStore.h"
#include "detail/PasswordVerifier.h"
#include "detail/SoapServer.h"
#include "detail/WalKeeper.h"
#include "detail/WalLimit.h"
#include "soapH.h"
#include "VindaraService.nsmap"

int main(int argc, char** argv) {
  using namespace vdrasvc;
  std::string error;
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "vindara-service: " << error << "\n" << usageText();
    return 2;
  }
  if (options->help) {
    std::cout << usageText();
    return 0;
  }

  // Every thread started from here on inherits the blocked signals; one thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Requests of many megabytes come and go: their memory is mapped for each and given back
  // after, instead of staying in the heap once the largest has passed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);

  try {
    SqliteDb::configureProcess();
    std::error_code ignored;
    if (options->database.has_parent_path()) {
      std::filesystem::create_directories(options->database.parent_path(), ignored);
    }
    {
      SqliteDb db(options->database);
      const int version = migrate(db);
      logLine("database %s, schema version %d", options->database.c_str(), version);
    }

    SoapServer::Config config;
    config.address = options->address;
    config.port = options->port;
    config.workers = options->workers;
    const std::filesystem::path database = options->database;
    // Logins hash for most of a second: one worker always stays free of them.
    PasswordVerifier::setConcurrencyLimit(std::max(1, config.workers - 1));
    // The workers' stores keep what searches work out together: what one found serves all.
    auto searchCache = std::make_shared<SearchCache>();
    // A commit that takes the log past 32 MiB truncates it before its worker writes again.
    auto walLimit = std::make_shared<WalLimit>(32u << 20);
    SoapServer server(config, soap_serve, [database, searchCache, walLimit](int) {
      ServiceStore::Options storeOptions;
      storeOptions.autoCheckpoint = false;  // the WalKeeper below checkpoints
      storeOptions.cache = searchCache;
      storeOptions.walLimit = walLimit;
      return std::static_pointer_cast<void>(std::make_shared<ServiceStore>(database, storeOptions));
    });
    server.bind();
    std::printf("vindara-service listening on http://%s:%d/cgi-bin/varaveravudiv.cgi\n",
                options->address.c_str(), server.port());
    std::fflush(stdout);

    std::thread signalWaiter([&server, stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      logLine("stopping on signal %d", received);
      server.stop();
    });
    WalKeeper walKeeper(database, [&server] { return server.idle(); });
    try {
      server.run();
    } catch (...) {
      pthread_kill(signalWaiter.native_handle(), SIGTERM);
      signalWaiter.join();
      throw;
    }
    // run() also returns when the server stopped for another reason: release the waiter.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    logLine("stopped");
    return 0;
  } catch (const std::exception& failure) {
    logLine("%s", failure.what());
    return 1;
  }
}
