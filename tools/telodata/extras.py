"""YELLOWPG.DAT (nine advertisements of fictional San Diego businesses) and TELODIR.DEF
(the default directory). Every telephone number is in the fictional range 555-0100 to
555-0199."""
from .fmt import field, number_text, text_file

ADVERTISEMENTS = [
    ['HARBORSIDE FISH GRILL', 'Fresh catch daily', 'Lunch & dinner on the bay',
     '1820 Shelter Cove Way', 'San Diego', '619 555-0114'],
    ['MESA VISTA AUTO CARE', 'Brakes - tune-ups - tires', 'Honest work since 1971',
     '7711 Grossmont Ave', 'La Mesa', '619 555-0127'],
    ['CORONADO SUN TRAVEL', 'Cruises, flights, tours', 'Mexico & Hawaii trips',
     'Group fares', '1100 Orange Ave, Coronado', '619 555-0131'],
    ['CHULA VISTA COMPUTERS', 'PCs, printers, modems', 'Repairs & upgrades',
     '455 Third Ave', 'Chula Vista', '619 555-0142'],
    ['TELO(tm) USERS GROUP', 'Monthly meetings', 'Tips, updates, swaps',
     'Newcomers welcome', 'Call for the next date', '619 555-0150'],
    ['EL CAJON GARDEN CENTER', 'Plants for dry climates', 'Drip irrigation',
     '920 Magnolia Ave', 'El Cajon', '619 555-0163'],
    ['BAYFRONT INSURANCE', 'Home - auto - business', 'Quotes by telephone',
     'Open Saturdays', 'National City', '619 555-0176'],
    ['SANTEE COPY & PRINT', 'Letterheads, flyers', 'Business cards in 24h',
     'Fax service', '9600 Mission Gorge Rd', '619 555-0185'],
    ['ALPINE TRAIL OUTFITTERS', 'Hiking & camping gear', 'Rentals and repairs',
     'Guided desert walks', '2300 Alpine Blvd, Alpine', '619 555-0198'],
]


def yellow_pages_file():
    lines = []
    total = 0
    for n, ad in enumerate(ADVERTISEMENTS, start=1):
        if len(ad) != 6 or any(len(line) > 25 for line in ad):
            raise ValueError('advertisement %d does not fit its cell' % n)
        lines.append('** ' + str(n))
        lines += ad
        total += sum(len(line) for line in ad)
    lines.append('** END' + number_text(total))
    return text_file(lines), total


DIRECTORY = [
    ('Ana', 'Morales', 'Coronado Sun Travel', '1100 Orange Ave', 'Coronado', 'CA', '92118',
     '619 555-0131', 'Travel agent', 'Books our Mexico trips', '', '', ''),
    ('Ben', 'Okafor', 'Chula Vista Computers', '455 Third Ave', 'Chula Vista', 'CA', '91910',
     '619 555-0142', 'Modem and printer repairs', '', '', '', ''),
    ('Carla', 'Nguyen', 'Bayfront Insurance', '802 Highland Ave', 'National City', 'CA',
     '91950', '619 555-0176', 'Home and auto policy', 'Renewal every March', '', '', ''),
    ('David', 'Feldman', 'Mesa Vista Auto Care', '7711 Grossmont Ave', 'La Mesa', 'CA',
     '91941', '619 555-0127', 'Oil change every 3000 miles', '', '', '', ''),
    ('Elena', 'Ruiz', '', '3410 Camino del Rio', 'San Diego', 'CA', '92108', '619 555-0109',
     'Sample entry', 'Edit or delete it from the', 'DIRECTORY menu', '', ''),
    ('Frank', 'Whitfield', 'TELO(tm) Users Group', 'PO Box 1990', 'Santee', 'CA', '92071',
     '619 555-0150', 'Meetings first Tuesday', '', '', '', ''),
]


def directory_file():
    out = bytearray()
    for entry in DIRECTORY:
        if len(entry) != 13:
            raise ValueError('a directory entry has 13 fields')
        out += ''.join(field(f, 30) for f in entry).encode('ascii')
    return bytes(out)
