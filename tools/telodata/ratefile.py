"""The 50-byte-record rate files: count record, service index, and per service two header
records and its rate rows."""
from .fmt import field, fit_number, number_text, record_file


def _index_record(text, a=None, b=None):
    return (field(text, 40) + field('' if a is None else fit_number(a, 5), 5)
            + field('' if b is None else fit_number(b, 5), 5))


def row_text(key, bound, rates):
    """A rate row: key (or "*" for a row chosen by distance), bound, six rates."""
    first = '*' if key is None else key
    parts = [first, number_text(bound)] + [number_text(r) for r in rates]
    return field(','.join(parts), 50)


def rate_file(services, intrastate):
    """services: objects with name, mark, column, first, additional, period_key, note,
    date and inter_rows / intra_rows."""
    blocks = []
    for s in services:
        rows = s.intra_rows if intrastate else s.inter_rows
        header = ','.join([s.date, number_text(s.column), number_text(s.first),
                           number_text(s.additional), s.period_key])
        block = [_index_record(header), _index_record(s.note)]
        block += [row_text(k, b, r) for k, b, r in rows]
        blocks.append(block)
    records = [_index_record(number_text(len(services)))]
    first = len(services) + 2
    for s, block in zip(services, blocks):
        records.append(_index_record(s.name + ',' + s.mark, first, len(block)))
        first += len(block)
    for block in blocks:
        records += block
    return record_file(records, 50)
