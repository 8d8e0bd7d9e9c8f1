"""The reading side of check_data.py: the field and item syntax, record and line files,
the mileage formula and the rate file lookup, written afresh from the file formats."""
import math
import os
import re
import struct

faults = []


def fault(text):
    faults.append(text)


# ---- field and item syntax ------------------------------------------------------------

def numeric_value(text):
    m = re.match(r' *([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)', text)
    return float(m.group(1).replace('d', 'e').replace('D', 'e')) if m else 0.0


def last_non_blank(text):
    return len(text.rstrip(' '))


def next_field(line, pos):
    last = last_non_blank(line)
    start = pos
    if pos == 1 and last >= 4 and line.startswith('** '):
        start = 4
    if start < 1 or start > len(line):
        return '', 0
    p = start
    while p <= len(line) and line[p - 1] == ' ':
        p += 1
    if p > len(line):
        return '', 0
    comma = None
    if line[p - 1] == '"':
        q = line.find('"', p)
        if q >= 0:
            value = line[p:q]
            c = line.find(',', q)
            comma = c + 1 if c >= 0 else None
        else:
            value = line[p:last]
    else:
        c = line.find(',', p - 1)
        if c >= 0:
            value = line[p - 1:c]
            comma = c + 1
        else:
            value = line[p - 1:last]
    return value, (comma + 1 if comma is not None and comma < last else 0)


def split_fields(line):
    fields, pos = [], 1
    while True:
        f, pos = next_field(line, pos)
        fields.append(f)
        if pos <= 0:
            return fields


def items(line):
    """Items of a plain sequential line: commas separate, quotes enclose, blanks around."""
    out, i = [], 0
    while i <= len(line):
        while i < len(line) and line[i] == ' ':
            i += 1
        if i < len(line) and line[i] == '"':
            j = line.find('"', i + 1)
            j = len(line) if j < 0 else j
            out.append(line[i + 1:j])
            k = line.find(',', j)
            i = len(line) + 1 if k < 0 else k + 1
        else:
            k = line.find(',', i)
            k = len(line) if k < 0 else k
            out.append(line[i:k].strip(' '))
            i = k + 1
    return out


def lines_of(path):
    data = open(path, 'rb').read()
    if b'\r' in data:
        fault('%s: holds carriage returns' % os.path.basename(path))
    try:
        text = data.decode('ascii')
    except UnicodeDecodeError:
        fault('%s: is not plain ASCII' % os.path.basename(path))
        text = data.decode('latin-1')
    if not text.endswith('\n'):
        fault('%s: last line has no line end' % os.path.basename(path))
    return text.split('\n')[:-1]


def records_of(path, length):
    data = open(path, 'rb').read()
    name = os.path.basename(path)
    if len(data) % length:
        fault('%s: %d bytes is not a whole number of %d-byte records' % (name, len(data), length))
    try:
        text = data.decode('ascii')
    except UnicodeDecodeError:
        fault('%s: is not plain ASCII' % name)
        text = data.decode('latin-1')
    return [text[i:i + length] for i in range(0, len(text) - length + 1, length)]


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def program_miles(lat1, lon1, lat2, lon2):
    """The mileage as the program computes it: the cosine of the angle in 4-byte reals,
    the angle itself from that cosine, clamped, for any two places."""
    k = f32(0.01745328)
    a, b, c, e = (f32(f32(v) * k) for v in (lat1, lat2, lon1, lon2))
    x = f32(f32(math.sin(a) * math.sin(b))
            + f32(f32(math.cos(a) * math.cos(b)) * f32(math.cos(abs(c - e)))))
    x = max(-1.0, min(1.0, x))
    return f32(math.atan2(math.sqrt(1 - x * x), x) * 3961.069)


HALF_GLOBE = math.pi * 3961.069


def coordinate_degrees(text):
    v = numeric_value(text)
    d = math.floor(v / 100)
    return d + (math.floor(v) - d * 100) / 100


class RateFile:
    def __init__(self, d, name, columns):
        self.name = name
        recs = records_of(os.path.join(d, name), 50)
        self.services = []
        n = int(numeric_value(split_fields(recs[0][:40])[0]))
        end = n + 1
        for i in range(1, n + 1):
            text = split_fields(recs[i][:40])
            f, c = int(numeric_value(recs[i][40:45])), int(numeric_value(recs[i][45:50]))
            if f != end + 1 or c < 3 or f + c - 1 > len(recs):
                fault('%s: block of %s at %d (%d records) is out of place' % (name, text[0], f, c))
            end = f + c - 1
            header = split_fields(recs[f - 1][:40]) if f - 1 < len(recs) else []
            note = recs[f][:40].strip(' ') if f < len(recs) else ''
            rows = [recs[r - 1] for r in range(f + 2, f + c) if r - 1 < len(recs)]
            self.services.append({'name': text[0], 'mark': text[1] if len(text) > 1 else '',
                                  'header': header, 'note': note, 'rows': rows})
            if len(header) < 5:
                fault('%s: header of %s has %d fields' % (name, text[0], len(header)))
                continue
            if not re.fullmatch(r'\d\d(0[1-9]|1[0-2])(0[1-9]|[12]\d|3[01])', header[0]):
                fault('%s: effective date %r of %s' % (name, header[0], text[0]))
            col = int(numeric_value(header[1]))
            if not 1 <= col <= columns:
                fault('%s: column %d of %s' % (name, col, text[0]))
            if not (numeric_value(header[2]) > 0 and numeric_value(header[3]) > 0):
                fault('%s: billing periods of %s' % (name, text[0]))
        if end != len(recs):
            fault('%s: %d records, the blocks end at %d' % (name, len(recs), end))

    def lookup(self, service, key, value):
        """Six rates as LookupRates reads them, or None."""
        for s in self.services:
            if s['name'] != service:
                continue
            for row in s['rows']:
                if key == '':
                    chosen = value <= numeric_value(next_field(row, 3)[0])
                else:
                    chosen = next_field(row, 1)[0] == key
                if chosen:
                    f = split_fields(row)
                    r = [numeric_value(x) for x in (f + [''] * 8)[2:8]]
                    return r if r[0] > 0 else None
            return None
        return None
