// settings object: filled by the settings work
