/*
 * Sets up and runs a private PostgreSQL cluster by starting its command-line programs as child
 * processes. Construction prepares the folder, runs initdb if there is no cluster yet, starts the
 * server and makes sure that the database exists, in that order. Each program goes through Run,
 * which waits for it to end and turns a failure into an exception. The started_ flag links Start
 * and Stop to the destructor, which stops only what this object started.
 */
#include "server/db/LocalCluster.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "server/db/PgConnection.h"

extern char** environ;

namespace server {
namespace {

namespace fs = std::filesystem;

void HandTo(const fs::path& path, const std::string& user) {
  passwd* entry = getpwnam(user.c_str());
  if (!entry) throw std::runtime_error("there is no user \"" + user + "\" to run PostgreSQL as");
  if (chown(path.c_str(), entry->pw_uid, entry->pw_gid) != 0)
    throw std::runtime_error("the folder " + path.string() + " cannot be handed to " + user);
}

}  // namespace

bool LocalCluster::BinariesPresent() {
  return fs::exists(fs::path(kBinDir) / "initdb") && fs::exists(fs::path(kBinDir) / "pg_ctl");
}

LocalCluster::LocalCluster(fs::path folder, int port, std::string runAs)
    : folder_(std::move(folder)), port_(port), runAs_(std::move(runAs)) {
  if (!BinariesPresent()) throw std::runtime_error(std::string("the PostgreSQL 15 programs are missing from ") + kBinDir);
  if (geteuid() == 0 && runAs_.empty())
    throw std::runtime_error("PostgreSQL does not run as root: start the server as an unprivileged user, "
                             "or give it the URL of a database (--database-url)");
  fs::create_directories(folder_);
  // Replace, not add: a folder that existed with wider rights is narrowed to its owner, on which
  // the "trust" login depends.
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace);
  if (!runAs_.empty()) HandTo(folder_, runAs_);
  // initdb leaves PG_VERSION in the data folder, so a later start finds it and keeps the existing
  // data.
  if (!fs::exists(folder_ / "data" / "PG_VERSION")) {
    Run({std::string(kBinDir) + "/initdb", "-D", (folder_ / "data").string(), "-U", "monsoon", "-A", "trust",
         "-E", "UTF8", "--locale=C", "--no-instructions"},
        "initdb");
  }
  Start();
  // Connects to the postgres database, which initdb makes, because monsoon may not exist yet.
  // CREATE DATABASE has no IF NOT EXISTS form, hence the query first.
  PgConnection admin("host=" + folder_.string() + " port=" + std::to_string(port_) + " dbname=postgres user=monsoon");
  if (admin.Exec("SELECT 1 FROM pg_database WHERE datname = 'monsoon'").Rows() == 0)
    admin.Exec("CREATE DATABASE monsoon");
}

LocalCluster::~LocalCluster() {
  if (!started_) return;
  try {
    Stop();
  } catch (const std::exception&) {
    // Leaves the cluster running; the next start finds it so.
  }
}

std::string LocalCluster::Url() const {
  return "host=" + folder_.string() + " port=" + std::to_string(port_) + " dbname=monsoon user=monsoon";
}

void LocalCluster::Start() {
  // Only the socket in the folder (mode 0700) reaches the cluster: no TCP, so "trust" lets in
  // nobody but this user. Room for several servers' connection pools.
  std::string options = "-k " + folder_.string() + " -p " + std::to_string(port_) +
                        " -c listen_addresses='' -c max_connections=300";
  Run({std::string(kBinDir) + "/pg_ctl", "-D", (folder_ / "data").string(), "-l", (folder_ / "postgres.log").string(),
       "-o", options, "-w", "-t", "60", "start"},
      "pg_ctl start");
  // Reached only when pg_ctl reported success, so a failed start leaves nothing for the destructor
  // to stop.
  started_ = true;
}

void LocalCluster::Stop(const char* mode) {
  Run({std::string(kBinDir) + "/pg_ctl", "-D", (folder_ / "data").string(), "-m", mode, "-w", "stop"}, "pg_ctl stop");
  started_ = false;
}

void LocalCluster::Run(const std::vector<std::string>& args, const char* what) const {
  std::vector<std::string> full;
  // With runAs_ "bob" the command becomes runuser -u bob -- .../initdb -D ...; the "--" keeps
  // runuser from taking the program's options as its own.
  if (!runAs_.empty()) full = {"/usr/sbin/runuser", "-u", runAs_, "--"};
  full.insert(full.end(), args.begin(), args.end());
  // These pointers reach into the strings of full, which must stay unchanged until the spawn; the
  // list must end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The programs' chatter goes to the cluster's log, not the server's console.
  std::string log = (folder_ / "setup.log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must follow the open: stderr becomes a copy of what stdout is at that moment, the log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error(std::string(what) + " could not be started");
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by a signal counts as failed too, as it has no exit code.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string(what) + " failed; see " + log + " and " + (folder_ / "postgres.log").string());
}

}  // namespace server
