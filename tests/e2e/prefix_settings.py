"""Sessions whose Wine prefix carries registry settings made before the program starts: the
Windows version Wine reports, the screen resolution, the user's regional settings."""

import subprocess

from varnok_e2e import Session


class SessionWithRegistry(Session):
    """values: (key, name, data, type) tuples for `wine reg add`; type REG_SZ or REG_DWORD.
    before_start as for Session: called after the values are in."""

    def __init__(self, name, values, before_start=None):
        super().__init__(name, before_start)
        self.values = values

    def _make_prefix(self):
        super()._make_prefix()
        for key, value_name, data, value_type in self.values:
            subprocess.run(["wine", "reg", "add", key, "/v", value_name, "/t", value_type,
                            "/d", str(data), "/f"], env=self.env, check=True, timeout=300,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        self._wineserver("-w")
