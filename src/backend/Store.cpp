/*
 * Chooses the database backend from the prefix of the option string.
 */
#include "backend/Store.h"

#include "backend/PostgresStore.h"
#include "backend/SqliteStore.h"

namespace backend {

std::unique_ptr<Store> OpenStore(const std::string& database, int connections) {
  static constexpr std::string_view kPgPrefix = "pg:";
  if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
    return std::make_unique<PostgresStore>(database, connections);
  // The prefix is cut off before libpq sees it: "pg:host=db port=5432" becomes "host=db
  // port=5432".
  if (database.starts_with(kPgPrefix))
    return std::make_unique<PostgresStore>(database.substr(kPgPrefix.size()), connections);
  return std::make_unique<SqliteStore>(database);
}

}  // namespace backend
