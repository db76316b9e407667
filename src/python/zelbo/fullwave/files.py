"""Files written whole or not at all: into a temporary file beside the
target, then renamed over it, so an interrupted run never leaves half a
file."""
import os
import tempfile


def replace_whole(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    mode = "wb" if isinstance(data, (bytes, bytearray)) else "w"
    fd, tmp = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        with os.fdopen(fd, mode) as out:
            out.write(data)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except FileNotFoundError:
            pass
        raise


def write_csv(path, header, rows):
    lines = [",".join(header)]
    for row in rows:
        lines.append(",".join("%.6g" % v for v in row))
    replace_whole(path, "\n".join(lines) + "\n")
