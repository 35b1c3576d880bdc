// The forms of the application shell: tenant choice, login, small dialogs.
