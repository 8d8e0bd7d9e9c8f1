"""Byte-level writing helpers shared by every file: number text, fixed fields, records."""
import struct
import unicodedata


def f32(value):
    """The value as the program holds it: a 4-byte real."""
    return struct.unpack('<f', struct.pack('<f', float(value)))[0]


def number_text(value):
    """Shortest decimal form with up to seven significant digits, no trailing zeros and
    no exponent, preceded by a blank when the value is 0 or more."""
    v = f32(value)
    text = '%.7g' % v
    if 'e' in text or 'E' in text:
        text = ('%.7f' % v).rstrip('0').rstrip('.')
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    if text in ('-0', ''):
        text = '0'
    return text if text.startswith('-') else ' ' + text


def fit_number(value, width):
    """Number text for a fixed field; the leading blank of a positive number is dropped
    only when the digits alone fill the field."""
    text = number_text(value)
    if len(text) > width and text.startswith(' '):
        text = text[1:]
    if len(text) > width:
        raise ValueError('number %r does not fit %d characters' % (value, width))
    return text


def field(text, width):
    """Left-justified, blank-padded; a text longer than the field is an error."""
    if len(text) > width:
        raise ValueError('%r is longer than %d characters' % (text, width))
    return text + ' ' * (width - len(text))


# Letters that do not decompose into a base letter and an accent.
SPELLED = {'ß': 'SS', 'ẞ': 'SS', 'Æ': 'AE', 'æ': 'AE', 'Ø': 'O', 'ø': 'O', 'Ł': 'L', 'ł': 'L',
           'Đ': 'D', 'đ': 'D', 'Ħ': 'H', 'ħ': 'H', 'Ð': 'D', 'ð': 'D', 'Þ': 'TH', 'þ': 'TH',
           'ı': 'I', 'İ': 'I', '‘': "'", '’': "'", 'ʻ': "'", 'ʼ': "'", '`': "'", '´': "'",
           '–': '-', '—': '-'}


def plain_upper(text):
    """Upper-case ASCII with accents decomposed away; other symbols become blanks."""
    out = []
    for ch in unicodedata.normalize('NFKD', text):
        if unicodedata.combining(ch):
            continue
        if ch in SPELLED:
            out.append(SPELLED[ch])
        elif ord(ch) < 128 and (ch.isalnum() or ch in " .'-&()/"):
            out.append(ch.upper())
        else:
            out.append(' ')
    return ' '.join(''.join(out).split())


def quoted(text):
    """A text item in double quotes; the item syntax has no way to escape a quote."""
    if '"' in text:
        raise ValueError('a text item cannot hold a double quote: %r' % text)
    return '"' + text + '"'


def text_file(lines):
    """Lines joined with LF line ends, the last line ended too."""
    for line in lines:
        if '\n' in line or '\r' in line:
            raise ValueError('line holds a line end: %r' % line)
    return ('\n'.join(lines) + '\n').encode('ascii')


def record_file(records, length):
    """Fixed-length records with nothing between them."""
    out = bytearray()
    for rec in records:
        if len(rec) != length:
            raise ValueError('record of %d bytes, want %d: %r' % (len(rec), length, rec))
        out += rec.encode('ascii')
    return bytes(out)
