# PowerShell argument completer for varnok-cli, made from varnok-cli's command line as it declares it.
# Load it in a session, or from your $PROFILE: . .\varnok-cli-completion.ps1
Register-ArgumentCompleter -Native -CommandName 'varnok-cli', 'varnok-cli.exe' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)
    $before = @($commandAst.CommandElements | Where-Object {
        $_.Extent.EndOffset -lt $cursorPosition } | ForEach-Object { $_.ToString() })
    $previous = if ($before.Count -gt 1) { $before[-1] } else { '' }
    $commands = @('report', 'bench', 'compare')
    $command = ''
    $afterMark = $false
    foreach ($word in ($before | Select-Object -Skip 1)) {
        if ($word -eq '--' -and $command) { $afterMark = $true }
        elseif (-not $command -and $commands -contains $word) { $command = $word }
    }
    # Nothing offered: PowerShell completes file names itself.
    if ($afterMark) { return }
    $words = $null
    switch -CaseSensitive ("$command $previous") {
        ' --help' { $words = $commands }
        ' -h' { $words = $commands }
        'bench --runs' { $words = @() }
        'bench --warmup' { $words = @() }
        'bench --min-time' { $words = @() }
        'bench --threads' { $words = @('all') }
        'bench --label' { $words = @() }
        'bench --export-json' { return }
        'bench --export-csv' { return }
        'bench --export-markdown' { return }
        'compare --html' { return }
        'compare --label' { $words = @() }
        'compare --baseline' { return }
    }
    if ($null -eq $words) {
        switch -CaseSensitive ($command) {
            '' { $words = @('--help', '-h', '--version', '--json', '--quiet', 'report', 'bench', 'compare') }
            'report' { $words = @('--help', '-h', '--version', '--json', '--quiet') }
            'bench' { $words = @('--runs', '--warmup', '--min-time', '--threads', '--no-priority', '--label', '--export-json', '--export-csv', '--export-markdown', '--help', '-h', '--version', '--json', '--quiet') }
            'compare' { if (-not $wordToComplete.StartsWith('-')) { return }; $words = @('--html', '--label', '--baseline', '--show-files', '--help', '-h', '--version', '--json', '--quiet') }
        }
    }
    $words | Where-Object { $_.StartsWith($wordToComplete) } | ForEach-Object {
        [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterValue', $_)
    }
}
