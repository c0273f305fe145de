// The SQLCODEs that mapfeed's runtime reports: one stable negative code per
// class of error, whichever engine raised it. MESSAGE_TEXT keeps the engine's
// own message; SQLSTATE is the engine's where it has one.
#pragma once

inline constexpr int kSqlOk = 0;
inline constexpr int kSqlNoData = 100;

inline constexpr int kSqlTableNotFound = -206;     // a statement names a table that does not exist
inline constexpr int kSqlColumnNotFound = -217;    // a column that the table does not have
inline constexpr int kSqlSchemaNotFound = -725;    // a schema the database does not hold
inline constexpr int kSqlTableExists = -310;       // CREATE TABLE of a table that exists
inline constexpr int kSqlIndexExists = -316;       // CREATE INDEX of an index that exists
inline constexpr int kSqlSyntaxError = -201;       // the server cannot parse the statement
inline constexpr int kSqlConversion = -1213;       // a value does not convert to its column's type
inline constexpr int kSqlBadDate = -1218;          // a text does not convert to a date
inline constexpr int kSqlValueTooLong = -1279;     // a value does not fit its column
inline constexpr int kSqlNumericOverflow = -1226;  // a number outside its column's range
inline constexpr int kSqlNotNull = -391;           // NULL into a NOT NULL column
inline constexpr int kSqlUniqueViolation = -268;   // a duplicate key
inline constexpr int kSqlConstraint = -530;        // another constraint refused the row
inline constexpr int kSqlLockNotGranted = -244;    // a lock held by another session
inline constexpr int kSqlConnectFailed = -908;     // the server cannot be reached
inline constexpr int kSqlAuthentication = -951;    // user name or password refused
inline constexpr int kSqlDatabaseNotFound =
    -329;                                       // the database does not exist or cannot be opened
inline constexpr int kSqlNotConnected = -1803;  // a statement without a connection
inline constexpr int kSqlConnectionLost = -25582;  // the connection broke during a statement
inline constexpr int kSqlDiskFull = -271;          // the server could not write (disk full, I/O)
inline constexpr int kSqlUnknownName = -400;   // an unknown statement, cursor or descriptor name
inline constexpr int kSqlNameInUse = -410;     // a name already bound to another object
inline constexpr int kSqlBadItem = -482;       // a descriptor item number out of range
inline constexpr int kSqlInvalidState = -255;  // a transaction or cursor operation out of order
inline constexpr int kSqlBadGeometry = -937;   // the spatial type refused the geometry payload
inline constexpr int kSqlOutOfMemory = -208;   // the runtime could not allocate
inline constexpr int kSqlEngineError = -999;   // any other error the engine reports

// SQLSTATE of a geometry payload that does not decode.
inline constexpr const char* kSqlStateBadGeometry = "22G01";
// SQLSTATE after CONNECT to a database that keeps a transaction log.
inline constexpr const char* kSqlStateLogged = "01I01";
