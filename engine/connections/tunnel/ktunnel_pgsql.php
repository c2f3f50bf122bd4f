<?php
// The HTTP tunnel script for PostgreSQL. Placed on a web server that can reach the database, it takes the
// application's connect and query requests (multipart POST) and answers each with one binary reply. It keeps no
// state between requests.
//
// Only the database hosts listed here may be reached through this script. Add the host names or addresses of
// your database servers (exactly as they are entered in the connection settings).
$allowedHosts = array('127.0.0.1', '::1', 'localhost');

// Nothing but the reply reaches the client: no PHP notice, warning or stray output.
error_reporting(0);
ini_set('display_errors', '0');
ini_set('log_errors', '0');
ob_start();

define('TUNNEL_SIGNATURE', 1111);
define('TUNNEL_VERSION', 201);
define('ERROR_REQUEST', 1);
define('ERROR_HOST', 2);
define('ERROR_CONNECT', 3);
define('ERROR_STATEMENT', 4);

function int32($n)
{
    return pack('N', $n & 0xFFFFFFFF);
}

function replyHeader($errorNumber)
{
    return int32(TUNNEL_SIGNATURE) . pack('n', TUNNEL_VERSION) . int32($errorNumber) . str_repeat("\0", 6);
}

// A text: lengths up to 253 in one byte, longer ones as 254 and a 32-bit length.
function text($s)
{
    $length = strlen($s);
    if ($length < 254) {
        return chr($length) . $s;
    }
    return chr(254) . int32($length) . $s;
}

// A value: NULL is the length byte 255.
function value($v)
{
    return $v === null ? chr(255) : text((string)$v);
}

function finish($reply)
{
    while (ob_get_level() > 0) {
        ob_end_clean();
    }
    header('Content-Type: application/octet-stream');
    header('Cache-Control: no-store');
    echo $reply;
    exit;
}

function fail($number, $message)
{
    finish(replyHeader($number) . text($message));
}

// A connection-string value between single quotes, with backslashes and quotes escaped.
function quoted($value)
{
    return "'" . str_replace(array('\\', "'"), array('\\\\', "\\'"), $value) . "'";
}

function field($name)
{
    return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
}

// One result set: its header, its message, its fields and rows, and whether another follows.
function resultSet($result)
{
    $status = pg_result_status($result);
    $errorNumber = 0;
    $message = '';
    $fields = 0;
    $rows = 0;
    $affected = 0;
    $further = 0;
    if ($status === PGSQL_FATAL_ERROR || $status === PGSQL_BAD_RESPONSE || $status === PGSQL_NONFATAL_ERROR) {
        $errorNumber = ERROR_STATEMENT;
        $message = trim(pg_result_error($result));
    } elseif ($status === PGSQL_COPY_IN || $status === PGSQL_COPY_OUT) {
        $errorNumber = ERROR_STATEMENT;
        $message = 'COPY is not supported through the HTTP tunnel.';
    } else {
        $fields = pg_num_fields($result);
        $rows = $fields > 0 ? pg_num_rows($result) : 0;
        $affected = pg_affected_rows($result);
        $oid = pg_last_oid($result);
        $further = is_numeric($oid) ? (int)$oid : 0;
        if ($fields === 0) {
            $message = pg_result_status($result, PGSQL_STATUS_STRING);
        }
    }
    $out = int32($errorNumber) . int32($affected) . int32($further) . int32($fields) . int32($rows)
        . str_repeat("\0", 12);
    if ($errorNumber > 0 || $fields === 0) {
        $out .= text($message);
    }
    for ($i = 0; $i < $fields; $i++) {
        $out .= value(pg_field_name($result, $i)) . value(pg_field_table($result, $i) ?: '')
            . int32(pg_field_type_oid($result, $i)) . int32(0) . int32(pg_field_size($result, $i));
    }
    for ($r = 0; $r < $rows; $r++) {
        $row = pg_fetch_row($result, $r);
        for ($i = 0; $i < $fields; $i++) {
            $out .= value($row[$i]);
        }
    }
    return $out;
}

// Runs one statement text and collects its results; a COPY is left at once.
function run($connection, $sql)
{
    $results = array();
    if (!pg_send_query($connection, $sql)) {
        return $results;
    }
    while (($result = pg_get_result($connection)) !== false) {
        $results[] = $result;
        $status = pg_result_status($result);
        if ($status === PGSQL_COPY_IN) {
            pg_put_line($connection, "\\.\n");
            pg_end_copy($connection);
        } elseif ($status === PGSQL_COPY_OUT) {
            while (pg_get_result($connection) !== false) {
            }
            break;
        }
    }
    return $results;
}

if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST') {
    http_response_code(405);
    header('Allow: POST');
    finish('');
}

$action = field('actn');
$host = field('host');
if ($action !== 'C' && $action !== 'Q') {
    fail(ERROR_REQUEST, 'Unknown request.');
}
if (!in_array($host, $allowedHosts, true)) {
    fail(ERROR_HOST, 'The database host is not allowed by this tunnel script.');
}

$connectionString = 'host=' . quoted($host) . ' port=' . quoted(field('port')) . ' user=' . quoted(field('login'))
    . ' password=' . quoted(field('password')) . ' dbname=' . quoted(field('db'));
$connection = pg_connect($connectionString, PGSQL_CONNECT_FORCE_NEW);
if ($connection === false) {
    $error = error_get_last();
    $message = is_array($error) && isset($error['message']) ? $error['message'] : 'Cannot connect to the database.';
    fail(ERROR_CONNECT, $message);
}

if ($action === 'C') {
    $version = pg_version($connection);
    $number = pg_query($connection, 'SHOW server_version_num');
    $versionNumber = $number !== false ? pg_fetch_result($number, 0, 0) : '0';
    finish(replyHeader(0) . text((string)pg_parameter_status($connection, 'server_encoding'))
        . text(isset($version['server']) ? (string)$version['server'] : '') . text((string)$versionNumber));
}

$statements = isset($_POST['q']) && is_array($_POST['q']) ? array_values($_POST['q']) : array();
if (count($statements) === 0) {
    fail(ERROR_REQUEST, 'No statement was sent.');
}
$base64 = field('encodeBase64') === '1';
foreach ($statements as $index => $statement) {
    if (!is_string($statement)) {
        fail(ERROR_REQUEST, 'A statement is not text.');
    }
    if ($base64) {
        $decoded = base64_decode($statement, true);
        if ($decoded === false) {
            fail(ERROR_REQUEST, 'A statement is not valid Base64.');
        }
        $statements[$index] = $decoded;
    }
}

// The session statements give one result set each (their last one, or the first that failed); the query gives
// all of its own. The reply stops at the first failing session statement.
$sets = array();
$last = count($statements) - 1;
foreach ($statements as $index => $statement) {
    $results = run($connection, $statement);
    if ($index < $last) {
        $chosen = count($results) > 0 ? $results[count($results) - 1] : null;
        foreach ($results as $result) {
            $status = pg_result_status($result);
            if ($status === PGSQL_FATAL_ERROR || $status === PGSQL_BAD_RESPONSE) {
                $chosen = $result;
                break;
            }
        }
        if ($chosen === null) {
            $chosen = pg_query($connection, 'SELECT WHERE false');
        }
        $sets[] = $chosen;
        $status = pg_result_status($chosen);
        if ($status === PGSQL_FATAL_ERROR || $status === PGSQL_BAD_RESPONSE) {
            break;
        }
    } else {
        foreach ($results as $result) {
            $sets[] = $result;
        }
    }
}

$reply = replyHeader(0);
$count = count($sets);
for ($i = 0; $i < $count; $i++) {
    $reply .= resultSet($sets[$i]) . chr($i + 1 < $count ? 1 : 0);
}
pg_close($connection);
finish($reply);
