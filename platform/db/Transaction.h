#pragma once

#include "platform/db/Connection.h"

namespace db {

// One call's transaction on a connection of its own: made, it opens the connection and
// begins; destroyed, it closes the connection, which rolls back unless commit() was
// reached. So an early return can never commit half a change or leave a lock behind.
class Transaction {
  public:
    explicit Transaction(Connection& connection)
        : m_connection(connection), m_begun(connection.open() && connection.begin()) {}
    ~Transaction() { m_connection.close(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the connection opened and the transaction began; its lastError says why not.
    bool begun() const { return m_begun; }
    bool commit() { return m_connection.commit(); }
    bool rollback() { return m_connection.rollback(); }

  private:
    Connection& m_connection;
    bool m_begun;
};

}  // namespace db
