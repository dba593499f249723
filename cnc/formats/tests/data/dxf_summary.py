# Loads a DXF drawing with an independent reader and lists what it found, one item a line:
# the version, the LAYER table (name and colour), every entity of the model space (type and
# layer), and the number of errors its audit reports.
import sys

import ezdxf
from ezdxf.lldxf.validator import is_valid_layer_name

doc = ezdxf.readfile(sys.argv[1])
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write(f"VERSION {doc.dxfversion}\n")
    for layer in doc.layers:
        valid = "valid" if is_valid_layer_name(layer.dxf.name) else "invalid"
        out.write(f"LAYER {layer.dxf.name} {layer.dxf.color} {valid}\n")
    for entity in doc.modelspace():
        out.write(f"ENTITY {entity.dxftype()} {entity.dxf.layer}\n")
    out.write(f"ERRORS {len(doc.audit().errors)}\n")
