#!/usr/bin/env python3
"""Writes the configuration pictures (data/Pictures/VTR*.svg) and the damper picture sources
(tools/pictures/damper/*.svg). Run by hand after changing the drawing; the outputs are committed.

The configuration pictures carry three placeholder fills that the programs recolour by the wall's
collector and canopy types: collector #000099, canopy #00ff00, shade #4c4c4c. They appear nowhere
else in the files."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

COLLECTOR, CANOPY, SHADE = '#000099', '#00ff00', '#4c4c4c'


def ribs(x0, y0, x1, y1, step=12):
    return ''.join(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y1}"/>' for x in range(x0 + step, x1, step))


def louvres(x, y, w, h, fill):
    lines = ''.join(f'<line x1="{x + 3}" y1="{yy}" x2="{x + w - 3}" y2="{yy}"/>' for yy in range(y + 4, y + h - 1, 4))
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="#222222" stroke-width="1.5"/>'
            f'<g stroke="#222222" stroke-width="1">{lines}</g>')


def configuration(canopy, bypass, placeholders=True, black=False):
    col = '#1a1a1a' if black else COLLECTOR
    can = '#1a1a1a' if black else CANOPY
    sha = '#555555' if black else SHADE
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="320" height="220" viewBox="0 0 320 220">',
         '<rect x="0" y="0" width="320" height="220" fill="#ffffff"/>',
         # ground and building
         '<rect x="0" y="198" width="320" height="22" fill="#9fb98a"/>',
         '<polygon points="14,58 306,58 292,40 28,40" fill="#8a8f96" stroke="#444a50" stroke-width="1.5"/>',
         '<rect x="14" y="58" width="292" height="140" fill="#d8ccb4" stroke="#6b5f4a" stroke-width="1.5"/>']
    top = 96 if canopy else 72
    # the collector's depth shown as a return on its right edge (its shade without a canopy)
    if not canopy:
        s.append(f'<polygon points="284,{top} 292,{top - 6} 292,186 284,190" fill="{sha}"/>')
    s.append(f'<rect x="40" y="{top}" width="244" height="{190 - top}" fill="{col}"/>')
    s.append(f'<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">{ribs(40, top, 284, 190)}</g>')
    if canopy:
        # the canopy: a sloped collector over the wall's top, its shade on the wall beneath
        s.append(f'<polygon points="40,96 284,96 284,104 40,104" fill="{sha}"/>')
        s.append('<polygon points="30,96 294,96 284,64 40,64" fill="%s"/>' % can)
        s.append('<g stroke="#ffffff" stroke-opacity="0.28" stroke-width="1.5">%s</g>' %
                 ''.join(f'<line x1="{x}" y1="66" x2="{x - 3 if x < 162 else x + 3}" y2="95"/>' for x in range(52, 284, 12)))
    # fan and duct at the collector's top
    s.append(f'<rect x="150" y="{top - 2}" width="24" height="8" fill="#7f8a94" stroke="#333333" stroke-width="1"/>')
    s.append(f'<circle cx="162" cy="{top + 14}" r="9" fill="#c7ced6" stroke="#333333" stroke-width="1.5"/>')
    if bypass == 'D':
        s.append(louvres(62, top + 8, 34, 22, '#e4e4e4'))
    elif bypass == 'R':
        s.append('<rect x="220" y="26" width="36" height="16" fill="#b8bec4" stroke="#333333" stroke-width="1.5"/>')
        s.append(louvres(224, 14, 28, 14, '#e4e4e4'))
    s.append('</svg>')
    return '\n'.join(s) + '\n'


def main():
    for canopy in (True, False):
        for bypass in 'DRN':
            name = 'VTR' + ('C' if canopy else 'N') + bypass
            with open(os.path.join(ROOT, 'data', 'Pictures', name + '.svg'), 'w') as f:
                f.write(configuration(canopy, bypass))
            damper = 'Damper ' + ('Y' if canopy else 'N') + {'D': 'W', 'R': 'R', 'N': 'N'}[bypass] + ' Blk' + \
                     ('Blk' if canopy else '')
            with open(os.path.join(HERE, 'damper', damper + '.svg'), 'w') as f:
                f.write(configuration(canopy, bypass, black=True))


if __name__ == '__main__':
    main()
