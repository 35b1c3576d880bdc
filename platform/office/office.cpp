// Outside connections: mail, zip archives, HTTP and FTP transfers.
