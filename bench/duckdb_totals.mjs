// Peer for the end-to-end delimited-text benchmark: DuckDB (multi-threaded) reads the
// timesheet and sums hours and hours x rate by client, project and person, as
// baseline_totals.py does with Python's csv module.
import { DuckDBInstance } from '@duckdb/node-api';

const path = process.argv[2].replaceAll("'", "''");
const instance = await DuckDBInstance.create(':memory:');
const connection = await instance.connect();
await connection.run(`CREATE TABLE t AS
  SELECT "Client" AS client, "Project" AS project, "User" AS person,
         coalesce(TRY_CAST(regexp_extract("Duration", '^[0-9.]+') AS DOUBLE), 0) AS hours,
         coalesce(TRY_CAST("Hourly Rate (EUR)" AS DOUBLE), 0) AS rate
  FROM read_csv('${path}', header = true, all_varchar = true)`);
let total = 0;
for (const key of ['client', "client || ' / ' || project", 'person']) {
  const reader = await connection.runAndReadAll(
    `SELECT ${key} AS name, sum(hours), sum(hours * rate) FROM t GROUP BY name`);
  if (key === 'client')
    total = reader.getRows().reduce((sum, row) => sum + row[1], 0);
}
console.log(total);
