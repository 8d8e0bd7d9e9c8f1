"""HOUR.DAT: period names (heading lines) and the descriptions of every schedule.

The descriptions of one schedule name each hour of the week for exactly one period:
no two claim the same hour and none is left out (tools/check_data.py checks it)."""
from .fmt import quoted, text_file

# (period names, [(key, descriptions)]); a heading applies to the schedules below it.
SCHEDULES = [
    (('DAY', 'EVENING', 'NIGHT/WEEKEND'), [
        ('PBSD', ('8 AM to 5 PM, Monday through Friday',
                  '5 PM to 11 PM, Monday through Friday',
                  '11 PM to 8 AM nightly; all day Saturday and Sunday')),
        ('LDR', ('8 AM to 5 PM, Monday through Friday',
                 '5 PM to 11 PM, Sunday through Friday',
                 '11 PM to 8 AM nightly; Saturday; Sunday until 5 PM')),
        ('MEX', ('7 AM to 5 PM, Monday through Saturday',
                 '5 PM to 11 PM, Monday through Saturday',
                 '11 PM to 7 AM nightly; all day Sunday')),
    ]),
    (('BUSINESS DAY', 'EVENING', 'NIGHT/WEEKEND'), [
        ('BUS', ('8 AM to 5 PM, Monday through Friday',
                 '5 PM to 11 PM, Sunday through Friday',
                 '11 PM to 8 AM nightly; Saturday; Sunday until 5 PM')),
        ('WAT', ('8 AM to 5 PM, Monday through Friday (WATS peak)',
                 '5 PM to 11 PM, Monday through Friday',
                 '11 PM to 8 AM nightly; all weekend')),
    ]),
    (('PEAK', 'OFF-PEAK'), [
        ('SAV', ('7 AM to 7 PM, Monday through Friday',
                 '7 PM to 7 AM nightly; all day Saturday and Sunday')),
    ]),
    (('STANDARD', 'DISCOUNT', 'ECONOMY'), [
        ('1', ('7 AM to 5 PM, Monday through Friday (your time)',
               '5 PM to 11 PM, Monday through Friday (your time)',
               '11 PM to 7 AM nightly; all weekend (your time)')),
        ('2', ('7 AM to 1 PM, Monday through Friday (your time)',
               '1 PM to 6 PM, Monday through Friday (your time)',
               '6 PM to 7 AM nightly; all weekend (your time)')),
        ('3', ('3 PM to 10 PM, Monday through Friday (your time)',
               '10 PM to 5 AM Mon-Thu; Fri after 10 PM (your time)',
               '5 AM to 3 PM weekdays; Saturday to 5 AM Monday (your time)')),
    ]),
]


def _item(text):
    return quoted(text) if ',' in text else text


def hour_file():
    lines = []
    for names, schedules in SCHEDULES:
        lines.append('** ' + ','.join(names))
        for key, descriptions in schedules:
            lines.append(','.join([key] + [_item(d) for d in descriptions]))
    lines.append('** END')
    return text_file(lines)


def period_keys():
    return {key for _, schedules in SCHEDULES for key, _ in schedules}
