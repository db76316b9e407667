"""Files written whole or not at all: into a temporary file beside the
target, then renamed over it, so an interrupted run never leaves half a
file.  The files get the mode an ordinary new file gets (0666 less the
umask), not the 0600 of a temporary file."""
import os
import tempfile


def current_umask():
    """The process's umask, read without changing it (Linux shows it in
    /proc/self/status); set and put back where that is not available."""
    try:
        with open("/proc/self/status") as status:
            for line in status:
                if line.startswith("Umask:"):
                    return int(line.split()[1], 8)
    except (OSError, ValueError):
        pass
    mask = os.umask(0o022)
    os.umask(mask)
    return mask


def replace_whole(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    mode = "wb" if isinstance(data, (bytes, bytearray)) else "w"
    fd, tmp = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        os.fchmod(fd, 0o666 & ~current_umask())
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
